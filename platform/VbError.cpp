#include "VbError.h"

namespace platform {

VbError::VbError(int number, QString description, QString file)
    : m_number(number), m_description(std::move(description)), m_file(std::move(file)),
      m_what(("Error " + QString::number(number) + " - " + m_description).toStdString()) {}

} // namespace platform
