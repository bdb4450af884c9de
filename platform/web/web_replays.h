// The page's side of replays: matches' replays kept in the browser's storage (the last 20 and
// the best, under "tessel.replay.*" in localStorage), the last one downloaded when the result
// screen's "save replay" asks (through WebPlatform::SaveLastReplay), and the replay the page was
// asked to play (?replay=URL, or a file dropped on the page,
// which index.html puts in sessionStorage before the game starts).
#pragma once

#include <string>

namespace platform::web {

// Keeps `json` as the newest replay (also as window.tesselLastReplay), and as the best when
// `score` beats the best's. When the storage is full the oldest go first.
void KeepReplay(const std::string& json, double score);
// Offers the newest kept replay as a download; false when no match was kept yet.
bool DownloadLastReplay();
// The replay to play instead of a new game, taken once; empty when there is none.
std::string TakePendingReplay();
// The state of the replay being played, as window.tesselReplay (a JSON object), for people at
// the console and for the browser tests.
void PublishReplayStatus(const std::string& json);

}  // namespace platform::web
