#include "platform/interface_language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// Qt's own texts that the system's Chinese translation leaves out: the kinds a file dialog
// gives drives and folders.
class MissingChineseTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        (void)disambiguation;
        (void)n;
        struct Text {
            const char* source;
            const char16_t* chinese;
        };
        static const Text kinds[] = {
            {"Drive", u"驱动器"}, {"Folder", u"文件夹"}, {"Unknown", u"未知"}};
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        for (const Text& kind : kinds) {
            if (qstrcmp(sourceText, kind.source) == 0)
                return QString::fromUtf16(kind.chinese);
        }
        return QString();
    }
};

std::unique_ptr<QTranslator> g_translator;
std::unique_ptr<QTranslator> g_missing_texts;

void remove_translation() {
    for (std::unique_ptr<QTranslator>* translator : {&g_translator, &g_missing_texts}) {
        if (*translator && QCoreApplication::instance())
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
}

// Windows take the new locale when the application is told of the change.
void tell_windows() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(application, &change);
    }
}

} // namespace

namespace interface_language {

QLocale locale_of(bool chosen, const QString& localeName) {
    if (!chosen)
        return QLocale(QLocale::Chinese, QLocale::China);
    if (localeName.isEmpty())
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale(localeName);
}

bool apply(const QLocale& locale, const QString& translationsFolder) {
    QLocale::setDefault(locale);
    remove_translation();
    bool translated = locale.language() == QLocale::English;
    if (locale.language() == QLocale::Chinese && QCoreApplication::instance()) {
        // Installed first, so that Qt's own translation is asked before it.
        g_missing_texts = std::make_unique<MissingChineseTexts>();
        QCoreApplication::installTranslator(g_missing_texts.get());
    }
    if (!translated) {
        const QString folder = translationsFolder.isEmpty()
                                   ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                   : translationsFolder;
        // Qt's own texts are all in the one file of its base module.
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
            QCoreApplication::instance()) {
            QCoreApplication::installTranslator(translator.get());
            g_translator = std::move(translator);
            translated = true;
        }
    }
    tell_windows();
    return translated;
}

} // namespace interface_language
