#pragma once

#include <QStringView>

namespace modMain {

// The named character reference that text (the part after "&") starts
// with: the length of its name, the ";" included when present, and the one
// or two characters it stands for; 0 when none matches.
int MatchEntity(QStringView text, char32_t& first, char32_t& second);

} // namespace modMain
