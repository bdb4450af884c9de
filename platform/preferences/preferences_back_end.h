// PreferencesBackEnd: where a BufferedPreferencesStore keeps its values (a file, the browser's
// storage). The store calls Load and Reject on its owner's thread and Write on its writer thread
// when it writes in the background, so Write touches only the storage and logs nothing: it
// returns what went wrong and the store reports it.
#pragma once

#include <map>
#include <set>
#include <string>

namespace platform::preferences {

using PreferenceValues = std::map<std::string, std::string>;

class PreferencesBackEnd {
  public:
    virtual ~PreferencesBackEnd() = default;
    // The stored values; copies that cannot be read are set aside with a warning and the previous
    // good copy is used.
    virtual PreferenceValues Load() = 0;
    // Makes `values` durable; `changed` names the keys set or deleted since the last good write.
    // Empty when written, else why not.
    virtual std::string Write(const PreferenceValues& values,
                              const std::set<std::string>& changed) = 0;
    // The copy that `key` in `values` was read from is damaged (`why`): sets it aside and puts
    // the previous good copy's values in `values`. True when `key` came back from one; false
    // when no readable copy is left and `key` is absent.
    virtual bool Reject(const std::string& key, const std::string& why,
                        PreferenceValues& values) = 0;
};

}  // namespace platform::preferences
