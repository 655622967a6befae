// ReferenceFrames.h: the reference frames every bucket is laid out for, as test cases named
// "540x960", so that layout suites run over one list.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Types.h"
#include "support/ParamNames.h"

namespace testsupport {

inline auto referenceFrames() {
    return ::testing::Values(platform::Size{320, 480}, platform::Size{480, 800}, platform::Size{640, 960},
                             platform::Size{540, 960}, platform::Size{1080, 1920}, platform::Size{640, 1136},
                             platform::Size{768, 1024}, platform::Size{1536, 2048});
}

inline std::string frameCaseName(const ::testing::TestParamInfo<platform::Size>& info) {
    return frameName(info.param.width, info.param.height);
}

}  // namespace testsupport
