#include "VbError.h"

namespace platform {

VbError::VbError(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(("Error " + QString::number(number) + " - " + m_description).toStdString()) {}

} // namespace platform
