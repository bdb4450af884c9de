// ISaver<T>: a section of a save document handed out live, and the way to report its change
// (which writes the document).
#pragma once

namespace corvant::plinth::services::stores {

template <class T>
class ISaver {
  public:
    virtual ~ISaver() = default;
    virtual T& GetData() = 0;
    virtual void SaveData(T& data) = 0;
};

}  // namespace corvant::plinth::services::stores
