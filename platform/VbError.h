#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform {

// A run-time error as the programs number them (53 file not found, 70
// permission denied, ...). Code that can fail throws it; the central error
// reporter and the step runner turn it into the user's retry / go on / leave.
class VbError : public std::exception {
public:
    explicit VbError(int number, QString description = QString(), QString file = QString(),
                     QString note = QString());

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    // The file the error concerns, when it concerns one, so the message can
    // say which of the files a step touches failed.
    const QString& file() const { return m_file; }
    // Why the step needs that file, when the file is not the one the user
    // acted on (a folder of the program's own a save needs); empty otherwise.
    const QString& note() const { return m_note; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    QString m_file;
    QString m_note;
    std::string m_what;
};

} // namespace platform
