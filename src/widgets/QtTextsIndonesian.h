#pragma once
#include <QTranslator>

// The texts Qt's own widgets show, in Indonesian: the file and folder dialogs (labels, buttons,
// tooltips, list headers, context menu, their warnings), the print dialog and its printer
// properties, the standard buttons of message boxes and button boxes, and the context menus of
// text boxes, spin boxes and scroll bars. Qt comes with no Indonesian catalogue of its own, so the
// program answers from a table of Qt's source texts, keyed by the class (context) that asks.
// A text the table lacks stays as Qt wrote it.
class QtTextsIndonesian : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

    // Installs the table on the application; where the system has Qt's own Indonesian catalogue
    // (qtbase_id in Qt's translations folder), it is installed over the table and answers first,
    // the table filling what it lacks. Call it once, before the first window.
    static void install();
};
