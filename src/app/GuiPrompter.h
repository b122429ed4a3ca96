#pragma once
#include "core/Prompter.h"

#include <QPointer>
#include <QWidget>

class QMessageBox;

// Shows the program's messages as modal message boxes over the given window (or the active one).
// Qt ships no Indonesian translation, so the standard buttons get their texts here.
class GuiPrompter : public Prompter
{
public:
    explicit GuiPrompter(QWidget* parent = nullptr) : m_parent(parent) {}

    void setParentWidget(QWidget* parent) { m_parent = parent; }

    Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) override;

    // Fills a box the way ask() shows it: title, text, icon, buttons with their Indonesian texts.
    static void prepare(QMessageBox& box, const QString& title, const QString& text, Icon icon, Buttons buttons);

private:
    QPointer<QWidget> m_parent;
};
