// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Microphone.h"

namespace quendo {

namespace {
// The maker sits in a function-local static, so it exists before anyone sets or reads it; until
// one is set, makeMicrophone gives nullptr.
std::function<Microphone*()>& maker()
{
    static std::function<Microphone*()> make;
    return make;
}
} // namespace

std::unique_ptr<Microphone> makeMicrophone()
{
    return std::unique_ptr<Microphone>(maker() ? maker()() : nullptr);
}

void setMicrophoneMaker(std::function<Microphone*()> make) { maker() = std::move(make); }

} // namespace quendo
