// TutorialService: runs tutorial segments one at a time. Each segment of the configs is built
// once, when the service is spawned, and is started by its event of the event service. A segment
// triggered while another runs waits, if its asset allows it; waiting segments are taken last in,
// first out, and a finished or cancelled segment hands over to the next waiting one at once.
// BecameBusy fires before every start, BecameIdle when nothing is left to run.
//
// A game derives its own service from it with its context type and segment asset type.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "framework/services/events/event_listener_base.h"
#include "framework/services/events/event_service.h"
#include "framework/services/service.h"
#include "framework/services/tutorials/tutorial_segment.h"
#include "framework/services/tutorials/tutorial_service_configs.h"

namespace corvant::plinth::services::tutorials {

template <class TContext, class TTutorialAsset>
class TutorialService : public Service {
  public:
    using Segment = TutorialSegment<TContext>;
    using Configs_t = TutorialServiceConfigs<TContext, TTutorialAsset>;

    // Calls its owner when its event fires.
    class TutorialEventListener : public events::EventListenerBase {
      public:
        TutorialEventListener(Segment& segment, TutorialService& service)
            : tutorial(&segment), owner(&service) {}
        void OnTriggered() override { owner->OnTutorialTriggered(*tutorial); }

        Segment* tutorial;
        TutorialService* owner;
    };

    engine::Event<> BecameBusy;
    engine::Event<> BecameIdle;

    void Prepare(events::EventService& service) { eventService = &service; }
    void Verify() override {}

    bool Busy() const { return activeTutorial != nullptr; }
    std::size_t QueueSize() const { return tutorialsQueue.size(); }
    Segment* ActiveTutorial() const { return activeTutorial; }

    const std::vector<std::unique_ptr<Segment>>& tutorialsDebug() const { return tutorials_; }
    const std::vector<std::unique_ptr<TutorialEventListener>>& eventListenersDebug() const {
        return listeners_;
    }

    void OnTutorialTriggered(Segment& tutorial) {
        if (!activeTutorial && tutorial.CanRun()) {
            StartTutorial(tutorial);
        } else if (tutorial.CanEnqueue()) {
            tutorialsQueue.push_front(&tutorial);
            tutorial.OnEnqueued([this](Segment& s) { OnEnquedTutorialCanceled(s); });
        }
        // Otherwise it is running, finished, cancelled, already waiting, or may not wait.
    }

  protected:
    virtual const Configs_t& Configs() const = 0;
    virtual TContext BuildContext() = 0;
    virtual void BuildExtraTutorials() = 0;
    virtual void OnBecameBusy() { BecameBusy.Invoke(); }
    virtual void OnBecameIdle() { BecameIdle.Invoke(); }
    virtual void OnWillRunTutorial(Segment&) {}

    // Builds every configured segment and listens for its event.
    void OnSpawned() override {
        context = BuildContext();
        for (const auto& asset : Configs().EventTriggeredTutorials()) {
            tutorials_.push_back(asset->Build(context));
            Segment& segment = *tutorials_.back();
            listeners_.push_back(std::make_unique<TutorialEventListener>(segment, *this));
            listeners_.back()->RegisterEvents({asset->DefaultEventID()});
        }
        BuildExtraTutorials();
    }

    void StartTutorial(Segment& tutorial) {
        const bool wasBusy = Busy();
        activeTutorial = &tutorial;
        if (!wasBusy) OnBecameBusy();
        OnWillRunTutorial(tutorial);
        tutorial.Run([this, t = &tutorial] { OnActiveTutorialDone(*t); },
                     [this](Segment& s) { OnActiveTutorialCanceled(s); });
    }

    void AdvanceTutorial() {
        activeTutorial = nullptr;
        while (!tutorialsQueue.empty()) {
            Segment* next = tutorialsQueue.front();
            tutorialsQueue.pop_front();
            if (next->CanRun()) {
                StartTutorial(*next);
                return;
            }
        }
        OnBecameIdle();
    }

    // Only the running segment hands over; a stale callback (a segment finishing twice) is
    // ignored, so it can never end the segment that runs after it.
    void OnActiveTutorialCanceled(Segment& tutorial) {
        if (activeTutorial == &tutorial) AdvanceTutorial();
    }
    void OnEnquedTutorialCanceled(Segment& tutorial) {
        for (auto it = tutorialsQueue.begin(); it != tutorialsQueue.end(); ++it) {
            if (*it == &tutorial) {
                tutorialsQueue.erase(it);
                return;
            }
        }
    }

    TContext context{};
    std::deque<Segment*> tutorialsQueue;
    Segment* activeTutorial = nullptr;
    engine::Ref<events::EventService> eventService;

  private:
    void OnActiveTutorialDone(Segment& tutorial) {
        if (activeTutorial == &tutorial) AdvanceTutorial();
    }

    std::vector<std::unique_ptr<Segment>> tutorials_;
    std::vector<std::unique_ptr<TutorialEventListener>> listeners_;
};

}  // namespace corvant::plinth::services::tutorials
