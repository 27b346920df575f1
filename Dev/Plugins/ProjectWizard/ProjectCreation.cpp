#include "Dev/Plugins/ProjectWizard/ProjectCreation.h"

#include "Dev/Plugins/common/FolderScan.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"

namespace ProjectCreation {

namespace {

// The records set aside before a folder is walked: a site of 100,000
// files, 80 MB of address space of which only what the records fill is
// taken.
constexpr int kRoomForRecords = 100000;

} // namespace

QString NameRefusal(const QString& name) {
    const QString trimmed = platform::VbTrim(name);
    if (trimmed.contains(u'/') || trimmed.contains(u'\\') || trimmed.contains(QChar(0)) || trimmed == u"." ||
        trimmed == u"..")
        return QStringLiteral("A project name may not hold \"/\", \"\\\" or a NUL character, nor be \".\" or "
                              "\"..\".  Please enter another project name.");
    return QString();
}

QString ProjectPath(const Answers& answers) {
    return answers.RootFolder + platform::VbTrim(answers.Name) + QStringLiteral(".tqp");
}

ProjectHeader Header(const Answers& answers) {
    ProjectHeader header;
    header.Version = answers.HostVersion.left(3);
    header.Name = platform::VbTrim(answers.Name);
    header.Description = platform::VbTrim(answers.Description);
    header.RemoteServer = answers.RemoteServer;
    header.LocalPublishFolder = platform::VbTrim(answers.PublishFolder);
    return header;
}

Result Create(const Answers& answers) {
    Result result;
    const QString path = ProjectPath(answers);
    ProjectFile project = ProjectFile::Create(path, Header(answers));
    if (answers.FromExistingFolder) {
        // Growing the records' buffer moves it, and what is moved is no
        // longer mapped in large pages: the walk of a large site then spends
        // most of its time faulting its records in, and the write copying
        // them out.
        project.Reserve(kRoomForRecords);
        FolderScan::Options options;
        options.Extensions = platform::VbTrim(answers.Extensions);
        options.SkipName = platform::VbTrim(answers.Name) + QStringLiteral(".tqp");
        const QString& root = answers.RootFolder;
        FolderScan::Walk(root, options, [&](QByteArrayView relative) {
            if (projectfile::AddScanned(project, relative) == projectfile::AddResult::Added)
                ++result.entries;
            else
                result.leftOut << FolderScan::FullPath(root, relative);
        });
    }
    try {
        project.Write();
    } catch (const platform::VbError& e) {
        result.error = QStringLiteral("The project file ") + path +
                       QStringLiteral(" could not be written: ") + e.description();
    }
    return result;
}

} // namespace ProjectCreation
