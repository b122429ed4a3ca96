#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

// A file sealed with a passphrase, written and read as a stream so memory stays flat however
// large it is.
//
// Layout: a header in the clear (magic "PABEKACB", format version, the Argon2id parameters and
// the random salt the key was derived with, the stream's own header), then the content in
// chunks, each a 4-byte big-endian length and the chunk sealed with XChaCha20-Poly1305
// (libsodium's secretstream). The first chunk also covers the clear header, so a header
// changed by hand spoils the file; the last chunk carries the final tag, so a file cut short,
// or with bytes after its end, is told apart from a whole one. A wrong passphrase and a
// damaged first chunk cannot be told apart.
//
// Errors come back as Indonesian texts in error(); nothing is thrown.
namespace SealedFile {
// How hard the key is to derive. Tests use Minimum, which an attacker would thank them for.
enum class Cost { Standard, Minimum };
void setCost(Cost cost);

// Takes the sealed bytes (the header, then each chunk as it is full); false stops the writing.
using ByteSink = std::function<bool(QByteArrayView)>;

// Seals what is written to it. Nothing reaches the sink before open() and the final chunk only
// at finish(): a writer dropped before finish() leaves a file every reader refuses.
class Writer : public QIODevice
{
public:
    Writer(ByteSink sink, const QByteArray& passphrase);
    ~Writer() override;

    // Derives the key and writes the header. False with error().
    bool start();
    // Seals what is left with the final tag.
    bool finish();
    QString error() const { return m_error; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool seal(bool final);

    struct State;
    std::unique_ptr<State> m_state;
    ByteSink m_sink;
    QByteArray m_passphrase;
    QByteArray m_pending;
    QString m_error;
    bool m_finished = false;
};

// Opens what a Writer sealed. Reading fails (returns -1, error() says why) at the first chunk
// that is not whole; atEnd() is true only once the final chunk was read and nothing follows it.
class Reader : public QIODevice
{
public:
    Reader(QIODevice& source, const QByteArray& passphrase);
    ~Reader() override;

    // Reads the header and derives the key. False with error() for a file that is not sealed
    // this way, of a later format, or with parameters no writer chooses.
    bool start();
    // True once the final chunk was read and no byte follows it.
    bool complete() const { return m_final; }
    QString error() const { return m_error; }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_final && m_plain.size() == m_offset; }
    qint64 bytesAvailable() const override { return m_plain.size() - m_offset + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool nextChunk();
    bool fail(const QString& why);

    struct State;
    std::unique_ptr<State> m_state;
    QIODevice& m_source;
    QByteArray m_passphrase;
    QByteArray m_header;
    QByteArray m_plain;
    qsizetype m_offset = 0;
    int m_chunks = 0;
    bool m_final = false;
    bool m_failed = false;
    QString m_error;
};
} // namespace SealedFile
