// Precompiled header: the Qt and standard headers nearly every file includes.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
