#pragma once
#include <QList>
#include <QStringList>

class SimFolder;
struct SimMessage;

// The simulated customs office behind the network. It answers every message it receives by
// fixed rules on the slip's NTB (README.md): ERRORS, DELIVERED only, answered at the next send,
// accepted (response 100) or rejected (110, or the kind named after "REJ").
class SimOffice
{
public:
    explicit SimOffice(const SimFolder& folder) : m_folder(folder) {}

    // Answers still owed from earlier sends; returns their status blocks.
    QStringList answerPending();
    // Takes the messages in, in order; returns their status blocks.
    QStringList receive(const QList<SimMessage>& messages);
    // Moves the responses waiting at the office to the translator's inbox; how many moved.
    int handOverResponses();

private:
    QStringList complete(const SimMessage& message, const QString& kind);

    const SimFolder& m_folder;
};
