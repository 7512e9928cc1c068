// The beep types of MessageBeep (platform/gui/services.h): the default beep
// and the exclamation beep.
#pragma once

namespace sps {

inline constexpr unsigned kBeepDefault = 0;
inline constexpr unsigned kBeepExclamation = 48;

} // namespace sps
