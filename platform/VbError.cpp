/*
 * Stores the error's parts and builds what() once as "Error <number> - <description>", converted
 * to UTF-8.
 */
#include "VbError.h"

namespace platform {

VbError::VbError(int number, QString description, QString file, QString note)
    : m_number(number), m_description(std::move(description)), m_file(std::move(file)),
      m_note(std::move(note)),
      m_what(("Error " + QString::number(number) + " - " + m_description).toStdString()) {}

} // namespace platform
