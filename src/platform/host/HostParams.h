// HostParams.h: the parameter map of a host message: a JSON object. Only files that build or
// read parameters include this (and with it the JSON library).
#pragma once

#include <nlohmann/json.hpp>

namespace platform {

using HostParams = nlohmann::json;

}  // namespace platform
