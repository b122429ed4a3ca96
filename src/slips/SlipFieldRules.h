#pragma once
#include <QString>

// The per-box input rules of the entry form that need nothing but the box's own text: filters
// while typing, what entering and leaving a box does to its text, and which lookup window F1
// opens. Rules that read the database or other boxes (office and payer lookups, levy total,
// taxpayer numbers of lines 16/18/19) are run by SlipEntry on top of these.
struct SlipFieldRules
{
    struct Outcome
    {
        QString text;         // what the box holds next
        int caret = 0;        // where its caret goes (changes only)
        bool accepted = true; // false: show `message`, select the whole text and keep the focus
        QString message;
        int maxLength = -1; // the box's new maximum length; -1 leaves it
        QString focus;      // objectName of the box that takes the focus next; "" for the usual order

        bool operator==(const Outcome&) const = default;
    };

    enum class LookupWindow { None, Offices, Importers, AccountDetails };
    struct Lookup
    {
        LookupWindow window = LookupWindow::None;
        QString account; // the account of an account-detail list
        // What the lookup's two search boxes start with: the box's own text goes where it
        // belongs (a code into the code box, a taxpayer number into the identity box).
        QString first;
        QString second;
    };

    // The box's text changed (typing); unknown boxes keep their text.
    static Outcome changed(const QString& control, const QString& text, int caret);
    static Outcome entered(const QString& control, const QString& text);
    static Outcome left(const QString& control, const QString& text);
    // F1 on an unlocked box holding `text`.
    static Lookup lookupOnF1(const QString& control, const QString& text);
};
