/*
 * Keeps a row of elements on the cells the mover has left. Each grid step puts the cell just left
 * at the front of the path, then either turns a queued spawn into an element or drops the last
 * cell, so that between steps the path holds one cell per element. On every Update the current
 * state places the elements along those cells. A consumption passes from element to element
 * through their shrink callbacks, and each removal ends in the same UpdateTail as a grid step,
 * which keeps the two lists equally long.
 */
#include "grids/tail_movement/grid_mover_tail.h"

#include <string>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/math/rounding.h"

namespace corvant::tail_movement {

using engine::Vec2;
using engine::Vec2Int;

// ---- the component -----------------------------------------------------------------------------

void GridMoverTail::Init(grids::GridMover& mover, grids::WorldGrid& worldGrid) {
    // On a second Init the tail first stops listening to its former mover; otherwise one step
    // could reach OnGridAdvance twice and put two cells on the path.
    if (tailMover) tailMover->GridPosChanged.Remove(this, &GridMoverTail::OnGridAdvance);
    tailMover = &mover;
    grid = &worldGrid;
    mover.GridPosChanged.Add(this, &GridMoverTail::OnGridAdvance);
    tailPositions.reserve(64);
    tailElements.reserve(64);
    fsm_.Begin(this);
}

void GridMoverTail::Update() {
    // The machine has no state until Init begins it, so earlier frames are skipped.
    if (fsm_.CurrentState()) fsm_.Update();
}

void GridMoverTail::ConsumeTail(int32_t requirement, Callback singleConsumeCallback,
                                Callback endCallback) {
    fsm_.OnConsumeStart(requirement, std::move(singleConsumeCallback), std::move(endCallback));
}

grids::GridMover& GridMoverTail::Mover() const {
    return engine::Require(*this, tailMover.Get(), "its tailMover");
}

void GridMoverTail::OnGridAdvance(Vec2Int from, Vec2Int) {
    tailPositions.insert(tailPositions.begin(), from);
    UpdateTail();
}

// Expects one path cell more than there are elements, left by a new step or by a removed element.
// With two elements and the path [C, A, B] after a step out of C, no queued spawn leaves [C, A]
// and remembers B as the cell behind the tail; a queued one keeps all three cells for three
// elements.
void GridMoverTail::UpdateTail() {
    if (queuedUpSpawns > 0) {
        --queuedUpSpawns;
        IncreaseTail();
    } else {
        RemoveLastTailPos();
    }
}

void GridMoverTail::RemoveLastTailPos() {
    afterTailPos = tailPositions.back();
    tailPositions.pop_back();
}

void GridMoverTail::IncreaseTail() {
    if (!tailElementPrototype) engine::ThrowMissing(*this, "its tailElementPrototype");
    grids::GridMover& mover = Mover();
    if (!grid) engine::ThrowMissing(*this, "a grid");
    // The first element starts one cell behind the mover, a later one on the cell behind the
    // present last element.
    const Vec2 start =
        tailElements.empty() ? mover.GridPos() - mover.Direction() : afterTailPos.ToVec2();
    // Elements come and go all match long: each is built in the objects of one consumed before.
    engine::SceneObject* obj = engine::Instantiate(*tailElementPrototype, nullptr, {.recycle = true});
    auto* element = obj->GetComponent<TailElement>();
    if (!element) {
        // The new object is removed before the error is raised, so that a wrong template leaves no
        // stray piece in the scene.
        sceneObject().engine().Destroy(obj);
        throw engine::InvalidOperationError("tail element template '" +
                                            tailElementPrototype.path() +
                                            "' has no TailElement on its root");
    }
    // Set before the element is first placed, because Place only moves it on from where it already
    // stands.
    obj->SetPosition(grid->GridToWorld(start));
    element->Init(*this, *grid, mover.configsAsset());
    tailElements.emplace_back(element);
}

void GridMoverTail::PlaceTailElements() {
    grids::GridMover* mover = tailMover.Get();
    if (!mover) return;
    const float p = mover->MoveProgress();
    Vec2 ahead = mover->SnappedGridPos().ToVec2();
    // Taking the shorter length keeps both indexes in range should the lists ever differ.
    const std::size_t n = std::min(tailElements.size(), tailPositions.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 cur = tailPositions[i].ToVec2();
        const Vec2 behind =
            i + 1 == tailPositions.size() ? afterTailPos.ToVec2() : tailPositions[i + 1].ToVec2();
        // Below zero the element is still coming into its own cell: p = -0.25 puts it three
        // quarters of the way there from the cell behind. From zero on it leaves for the cell
        // ahead, a quarter of the way at p = 0.25. Both forms meet on its own cell at p = 0, so
        // there is no jump between them.
        const Vec2 position = p < 0 ? Vec2::Lerp(behind, cur, p + 1) : Vec2::Lerp(cur, ahead, p);
        if (TailElement* e = tailElements[i].Get()) e->Place(position);
        ahead = cur;
    }
}

// ---- states ------------------------------------------------------------------------------------

void GridMoverTail::State::OnConsumeStart(int32_t, Callback, Callback) {
    // ConsumingTailState inherits this refusal, while FollowState overrides it.
    throw engine::InvalidOperationError(
        "the tail is already consuming; a second consumption cannot start");
}

void GridMoverTail::State::Update() {
    Context().PlaceTailElements();
}

void GridMoverTail::FollowState::OnConsumeStart(int32_t requirement, Callback singleConsumeCallback,
                                                Callback endCallback) {
    ChangeState(Context().fsm().Consuming(requirement, std::move(singleConsumeCallback),
                                          std::move(endCallback)));
}

GridMoverTail::ConsumingTailState::ConsumingTailState(int32_t requirement,
                                                      Callback singleConsumeCallback,
                                                      Callback endCallback)
    : requirement_(requirement),
      singleConsumeCallback_(std::move(singleConsumeCallback)),
      endCallback_(std::move(endCallback)) {}

void GridMoverTail::ConsumingTailState::Reset(int32_t requirement, Callback singleConsumeCallback,
                                              Callback endCallback) {
    requirement_ = requirement;
    singleConsumeCallback_ = std::move(singleConsumeCallback);
    endCallback_ = std::move(endCallback);
}

void GridMoverTail::ConsumingTailState::Begin() {
    CheckAndConsumeNext();
}

// Ends when the requirement is met or nothing is left to take, queued spawns included. With a
// requirement of 5, two elements and one queued spawn, three pieces are consumed and the end
// callback still runs, without being told of the two that were lacking. A requirement of zero or
// less ends at once.
void GridMoverTail::ConsumingTailState::CheckAndConsumeNext() {
    GridMoverTail& tail = Context();
    if (requirement_ <= 0 || (tail.queuedUpSpawns <= 0 && tail.tailElements.empty())) {
        // Keep the callback: it may start the next consumption, which sets this state up anew.
        Callback end = std::move(endCallback_);
        // The change of state comes before the callback, since a ConsumeTail called from it would
        // be refused while this state is still current.
        ChangeState(tail.fsm().Follow());
        if (end) end();
        return;
    }
    --requirement_;
    RemoveNextTail();
}

void GridMoverTail::ConsumingTailState::RemoveNextTail() {
    GridMoverTail& tail = Context();
    if (tail.tailElements.empty()) {
        // Queued spawns but no element yet: the first one becomes an element, one cell behind the
        // mover, so that pieces and elements stay in step, and is consumed at once.
        const grids::GridMover& mover = tail.Mover();
        tail.tailPositions.insert(tail.tailPositions.begin(),
                                  mover.SnappedGridPos() - engine::RoundToCell(mover.Direction()));
        // CheckAndConsumeNext lets an empty tail come here only with a spawn queued, so the count
        // cannot fall below zero.
        --tail.queuedUpSpawns;
        tail.IncreaseTail();
    }
    TailElement* front = tail.tailElements.front().Get();
    engine::Ref<GridMoverTail> tailRef(&tail);
    // The shrink callback owns this state but only watches the tail through a Ref: if the tail
    // goes away during the animation, the consumption stops there and no further callback runs.
    std::shared_ptr<ConsumingTailState> self = shared_from_this();
    if (!front) {
        // Its object is gone already: count it as consumed.
        OntailRemoved();
        return;
    }
    front->AnimateConsume([self, tailRef] {
        if (tailRef) self->OntailRemoved();
    });
}

void GridMoverTail::ConsumingTailState::OntailRemoved() {
    GridMoverTail& tail = Context();
    // Runs before the erase, so ElementCount() read inside the callback still includes this
    // element.
    if (singleConsumeCallback_) singleConsumeCallback_();
    tail.tailElements.erase(tail.tailElements.begin());
    // The remaining elements move up one cell: [a, b, c] on cells [1, 2, 3] become [b, c] on [1,
    // 2]. With a spawn queued, all three cells stay and a new element takes the third.
    tail.UpdateTail();
    CheckAndConsumeNext();
}

// ---- machine -----------------------------------------------------------------------------------

std::shared_ptr<GridMoverTail::State> GridMoverTail::Fsm::Follow() {
    if (!follow_) follow_ = std::make_shared<FollowState>();
    return follow_;
}

std::shared_ptr<GridMoverTail::State> GridMoverTail::Fsm::Consuming(int32_t requirement,
                                                                    Callback singleConsumeCallback,
                                                                    Callback endCallback) {
    if (consuming_)
        consuming_->Reset(requirement, std::move(singleConsumeCallback), std::move(endCallback));
    else
        consuming_ = std::make_shared<ConsumingTailState>(
            requirement, std::move(singleConsumeCallback), std::move(endCallback));
    return consuming_;
}

void GridMoverTail::Fsm::OnConsumeStart(int32_t requirement, Callback singleConsumeCallback,
                                        Callback endCallback) {
    // The local pointer holds the state for the whole call, during which FollowState makes the
    // machine leave it.
    std::shared_ptr<State> state = CurrentState();
    if (!state) throw engine::InvalidOperationError("ConsumeTail on a tail before Init");
    state->OnConsumeStart(requirement, std::move(singleConsumeCallback), std::move(endCallback));
}

}  // namespace corvant::tail_movement
