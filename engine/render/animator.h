// Animator: the animation state machine's parameters of a model. Designers declare its boolean
// parameters with their starting values ("parameters": [{ "name": "Walking", "value": false }]);
// code and scene data set them by name, and listeners hear each change. Setting a parameter the
// animator does not declare logs a warning and changes nothing, as a misspelt name should.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

class Animator : public Component {
  public:
    bool HasParameter(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // (name, new value) after each change of a parameter's value.
    Event<const std::string&, bool>& boolChanged() { return boolChanged_; }

    void Describe(Fields& f) override;

  private:
    struct Parameter {
        std::string name;
        bool value = false;
        void Describe(Fields& f);
    };
    const Parameter* Find(std::string_view name) const;
    std::vector<Parameter> parameters_;
    Event<const std::string&, bool> boolChanged_;
};

}  // namespace engine
