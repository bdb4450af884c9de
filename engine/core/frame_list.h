// FrameList: the per-frame lists of components the engine runs, one per overridden hook.
#pragma once

namespace engine {

enum class FrameList : int { Update, FixedUpdate, LateUpdate };
inline constexpr int kFrameListCount = 3;

}  // namespace engine
