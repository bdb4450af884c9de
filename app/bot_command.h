// `tessel bot`: the built-in player plays matches headless and prints what each one produced.
#pragma once

#include <string>
#include <vector>

namespace tessel_app {

int RunBot(const std::vector<std::string>& args);
extern const char* const kBotHelp;

}  // namespace tessel_app
