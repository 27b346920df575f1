#pragma once

#include <QFont>

namespace options {

// The small sans-serif dialog font the options' windows were laid out for,
// or the nearest one installed.
QFont DialogFont(bool underline = false);

} // namespace options
