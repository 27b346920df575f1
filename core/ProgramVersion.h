#pragma once

// The main program's version: the About box shows it as "4.00.0001", and the
// single-instance test looks for a window whose caption begins with the
// product name and the major number.
namespace modMain {

constexpr int kVersionMajor = 4;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 1;

} // namespace modMain
