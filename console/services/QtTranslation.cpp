#include "services/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace halvista {

namespace {

// Words of Qt's file dialog that its Chinese translation lacks: the type of a folder or a drive.
class FileTypeWords final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(sourceText, "Folder") == 0)
            return QStringLiteral("文件夹");
        if (qstrcmp(sourceText, "Drive") == 0)
            return QStringLiteral("驱动器");
        return {};
    }
};

} // namespace

bool LoadQtTranslation(const QString& folder)
{
    // The translators are the application object's children, found again by name, so the
    // application holds what is installed and nothing outlives it.
    QCoreApplication* app = QCoreApplication::instance();
    const QString wordsName = QStringLiteral("halvista-file-type-words");
    const QString qtbaseName = QStringLiteral("halvista-qtbase");
    if (!app->findChild<QTranslator*>(wordsName, Qt::FindDirectChildrenOnly)) {
        auto* words = new FileTypeWords(app);
        words->setObjectName(wordsName);
        QCoreApplication::installTranslator(words);
    }
    if (QTranslator* installed = app->findChild<QTranslator*>(qtbaseName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), from)) {
        delete translator;
        return false;
    }
    translator->setObjectName(qtbaseName);
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace halvista
