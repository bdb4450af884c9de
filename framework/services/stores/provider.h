// IProvider<T>: something that makes a T on request.
#pragma once

namespace corvant::plinth::services::stores {

template <class T>
class IProvider {
  public:
    virtual ~IProvider() = default;
    virtual T Generate() = 0;
};

}  // namespace corvant::plinth::services::stores
