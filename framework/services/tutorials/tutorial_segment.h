// TutorialSegment: one piece of a tutorial, run by the tutorial service. The service queues it
// (OnEnqueued) or runs it (Run); the segment's own work (OnRun) ends in Finish or Cancel, which
// hand control back to the service. A waiting segment may also cancel itself.
#pragma once

#include "engine/core/function.h"
#include "framework/services/tutorials/tutorial_segment_asset.h"
#include "framework/services/tutorials/tutorial_state.h"

namespace corvant::plinth::services::tutorials {

using TutorialCallback = engine::Function<void()>;

template <class TContext>
class TutorialSegment {
  public:
    using CancelCallback = engine::Function<void(TutorialSegment&)>;

    explicit TutorialSegment(TContext segmentContext) : context(std::move(segmentContext)) {}
    virtual ~TutorialSegment() = default;
    TutorialSegment(const TutorialSegment&) = delete;
    TutorialSegment& operator=(const TutorialSegment&) = delete;

    virtual const TutorialSegmentAsset<TContext>& Asset() const = 0;

    TutorialState CurrentState() const { return state_; }
    bool CanRun() const {
        return state_ == TutorialState::Idle || state_ == TutorialState::Enqueued;
    }
    bool CanEnqueue() const { return state_ == TutorialState::Idle && Asset().AllowsQueue(); }

    void OnEnqueued(CancelCallback onCancel) {
        cancelCallback_ = std::move(onCancel);
        state_ = TutorialState::Enqueued;
        AfterEnqueued();
    }
    void Run(TutorialCallback onComplete, CancelCallback onCancel) {
        completeCallback_ = std::move(onComplete);
        cancelCallback_ = std::move(onCancel);
        state_ = TutorialState::Running;
        OnRun();
    }

  protected:
    virtual void AfterEnqueued() {}
    // The segment's own work; it must end in Finish() or Cancel().
    virtual void OnRun() = 0;
    virtual void OnCanceled() {}

    void Finish() {
        state_ = TutorialState::Done;
        if (completeCallback_) completeCallback_();
    }
    void Cancel() {
        state_ = TutorialState::Canceled;
        OnCanceled();
        if (cancelCallback_) cancelCallback_(*this);
    }

    TContext context;

  private:
    TutorialState state_ = TutorialState::Idle;
    TutorialCallback completeCallback_;
    CancelCallback cancelCallback_;
};

}  // namespace corvant::plinth::services::tutorials
