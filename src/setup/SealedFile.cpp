/*
 * Seals a byte stream under a passphrase and opens it again, chunk by chunk. A Writer derives a
 * key with Argon2id from a fresh random salt, sends the clear header to its sink, then seals every
 * full 64 KiB of what is written to it and the remainder with the final tag at finish(). A Reader
 * takes the Argon2id parameters and salt from the header, derives the same key, and opens one
 * chunk at a time into m_plain as readData asks for bytes. The first chunk on both sides covers
 * the header as additional data.
 */
#include "setup/SealedFile.h"

#include <QtEndian>
#include <sodium.h>

namespace SealedFile {
namespace {
const QByteArray kMagic("PABEKACB");
constexpr quint16 kFormat = 1;
// What one chunk holds before it is sealed.
constexpr qsizetype kChunk = 64 * 1024;
// The bytes a sealed chunk holds beyond its plain content.
constexpr qsizetype kAbytes = crypto_secretstream_xchacha20poly1305_ABYTES;
// Magic, format (2), algorithm (1), a zero byte (1), ops (8), memory (8), salt, stream header;
// Reader::start reads fields at these offsets from the end of the magic: format at 0, algorithm at
// 2, ops at 4, memory at 12, salt at 20.
constexpr qsizetype kHeaderSize =
    8 + 2 + 1 + 1 + 8 + 8 + crypto_pwhash_SALTBYTES + crypto_secretstream_xchacha20poly1305_HEADERBYTES;
// No writer asks for more; a header that does is damaged, and must not make the reader take a
// machine's worth of memory or hours of work.
constexpr quint64 kMostOps = 20;
constexpr quint64 kMostMemory = quint64(1) << 30;

// Read by Writer::start only; a Reader takes its parameters from the header whatever the cost is.
Cost& cost()
{
    static Cost value = Cost::Standard;
    return value;
}

bool sodiumReady()
{
    // sodium_init returns 1 when the library was set up already, so any non-negative result means
    // ready; the test runs once per process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Fails when Argon2id cannot get the memory asked for.
bool deriveKey(unsigned char* key, const QByteArray& passphrase, const unsigned char* salt, quint64 ops, quint64 memory)
{
    return crypto_pwhash(key, crypto_secretstream_xchacha20poly1305_KEYBYTES, passphrase.constData(),
                         static_cast<unsigned long long>(passphrase.size()), salt, ops, static_cast<size_t>(memory),
                         crypto_pwhash_ALG_ARGON2ID13) == 0;
}
} // namespace

void setCost(Cost value)
{
    cost() = value;
}

struct Writer::State
{
    crypto_secretstream_xchacha20poly1305_state stream;
    unsigned char key[crypto_secretstream_xchacha20poly1305_KEYBYTES];
    QByteArray header;
    bool first = true;
    ~State()
    {
        // Wiped so neither the key nor the stream state stays in freed memory.
        sodium_memzero(&stream, sizeof stream);
        sodium_memzero(key, sizeof key);
    }
};

Writer::Writer(ByteSink sink, const QByteArray& passphrase) : m_sink(std::move(sink)), m_passphrase(passphrase) {}

Writer::~Writer()
{
    // The passphrase and any plain bytes not yet sealed are wiped with the writer.
    sodium_memzero(m_passphrase.data(), static_cast<size_t>(m_passphrase.size()));
    sodium_memzero(m_pending.data(), static_cast<size_t>(m_pending.size()));
}

bool Writer::start()
{
    if (!sodiumReady()) {
        m_error = QStringLiteral("Pustaka enkripsi tidak dapat dipakai.");
        return false;
    }
    // Minimum uses libsodium's smallest limits, Standard its moderate ones; both are written into
    // the header for the reader.
    const bool minimum = cost() == Cost::Minimum;
    const quint64 ops = minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_MODERATE;
    const quint64 memory = minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_MODERATE;
    unsigned char salt[crypto_pwhash_SALTBYTES];
    randombytes_buf(salt, sizeof salt);
    // State is made before the key is derived, so writeData keeps refusing (no state yet would
    // also refuse) only if start fails before this line.
    m_state = std::make_unique<State>();
    if (!deriveKey(m_state->key, m_passphrase, salt, ops, memory)) {
        m_error = QStringLiteral("Kunci enkripsi tidak dapat dibuat dari passphrase (memori tidak cukup).");
        return false;
    }
    unsigned char streamHeader[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    crypto_secretstream_xchacha20poly1305_init_push(&m_state->stream, streamHeader, m_state->key);
    // Kept in State because the first chunk seals it as additional data.
    QByteArray& header = m_state->header;
    header = kMagic;
    char number[8];
    qToBigEndian(kFormat, number);
    header.append(number, 2);
    header.append(char(crypto_pwhash_ALG_ARGON2ID13)).append(char(0));
    qToBigEndian(ops, number);
    header.append(number, 8);
    qToBigEndian(memory, number);
    header.append(number, 8);
    header.append(reinterpret_cast<const char*>(salt), sizeof salt);
    header.append(reinterpret_cast<const char*>(streamHeader), sizeof streamHeader);
    if (!m_sink(header)) {
        m_error = QStringLiteral("File tidak dapat ditulis.");
        return false;
    }
    // Opened only after the header reached the sink; until then QIODevice::write fails.
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 Writer::writeData(const char* data, qint64 size)
{
    if (!m_state || m_finished)
        return -1;
    m_pending.append(data, static_cast<qsizetype>(size));
    // Writing 150 KiB at once seals two full chunks here and leaves 22 KiB pending for later
    // writes or finish().
    while (m_pending.size() >= kChunk) {
        if (!seal(false))
            return -1;
    }
    return size;
}

bool Writer::seal(bool final)
{
    // At finish() this may be zero: an empty file still ends with one chunk holding only the tag.
    const qsizetype plain = qMin(m_pending.size(), kChunk);
    QByteArray chunk(4 + plain + kAbytes, Qt::Uninitialized);
    unsigned long long sealed = 0;
    const QByteArray& ad = m_state->first ? m_state->header : QByteArray();
    crypto_secretstream_xchacha20poly1305_push(
        &m_state->stream, reinterpret_cast<unsigned char*>(chunk.data() + 4), &sealed,
        reinterpret_cast<const unsigned char*>(m_pending.constData()), static_cast<unsigned long long>(plain),
        reinterpret_cast<const unsigned char*>(ad.constData()), static_cast<unsigned long long>(ad.size()),
        final ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    m_state->first = false;
    // The length prefix counts the sealed bytes, content plus tag, not the prefix itself.
    qToBigEndian(static_cast<quint32>(sealed), chunk.data());
    sodium_memzero(m_pending.data(), static_cast<size_t>(plain));
    m_pending.remove(0, plain);
    if (!m_sink(chunk)) {
        m_error = QStringLiteral("File tidak dapat ditulis.");
        return false;
    }
    return true;
}

bool Writer::finish()
{
    if (!m_state || m_finished)
        return false;
    // Set before sealing so that any later write returns -1 even when the final chunk could not be
    // sent.
    m_finished = true;
    const bool sealed = seal(true);
    close();
    return sealed;
}

struct Reader::State
{
    crypto_secretstream_xchacha20poly1305_state stream;
    unsigned char key[crypto_secretstream_xchacha20poly1305_KEYBYTES];
    ~State()
    {
        sodium_memzero(&stream, sizeof stream);
        sodium_memzero(key, sizeof key);
    }
};

Reader::Reader(QIODevice& source, const QByteArray& passphrase) : m_source(source), m_passphrase(passphrase) {}

Reader::~Reader()
{
    sodium_memzero(m_passphrase.data(), static_cast<size_t>(m_passphrase.size()));
    sodium_memzero(m_plain.data(), static_cast<size_t>(m_plain.size()));
}

// Only the first reason is kept, so a later failure does not hide the one that caused it.
bool Reader::fail(const QString& why)
{
    m_failed = true;
    if (m_error.isEmpty())
        m_error = why;
    setErrorString(m_error);
    return false;
}

bool Reader::start()
{
    if (!sodiumReady())
        return fail(QStringLiteral("Pustaka enkripsi tidak dapat dipakai."));
    m_header = m_source.read(kHeaderSize);
    // The magic is tested before the length, so a short file of another kind is named as such, and
    // only a short file that starts with the magic is reported as cut.
    if (!m_header.startsWith(kMagic))
        return fail(QStringLiteral("File ini bukan file backup cabang Pabeka."));
    if (m_header.size() < kHeaderSize)
        return fail(QStringLiteral("File backup cabang tidak lengkap (terpotong)."));
    const char* at = m_header.constData() + kMagic.size();
    const quint16 format = qFromBigEndian<quint16>(at);
    if (format > kFormat)
        return fail(QStringLiteral("File backup cabang ini dibuat oleh versi Pabeka yang lebih baru (format %1). "
                                   "Pasang versi terbaru program ini.")
                        .arg(format));
    const int algorithm = static_cast<unsigned char>(at[2]);
    const quint64 ops = qFromBigEndian<quint64>(at + 4);
    const quint64 memory = qFromBigEndian<quint64>(at + 12);
    // Format 0, another algorithm, or limits outside what a writer picks are refused before any
    // key derivation is tried.
    if (format < 1 || algorithm != crypto_pwhash_ALG_ARGON2ID13 || ops < crypto_pwhash_OPSLIMIT_MIN || ops > kMostOps ||
        memory < crypto_pwhash_MEMLIMIT_MIN || memory > kMostMemory)
        return fail(QStringLiteral("File backup cabang rusak: kepalanya tidak terbaca."));
    const auto* salt = reinterpret_cast<const unsigned char*>(at + 20);
    const auto* streamHeader = salt + crypto_pwhash_SALTBYTES;
    m_state = std::make_unique<State>();
    if (!deriveKey(m_state->key, m_passphrase, salt, ops, memory))
        return fail(QStringLiteral("Kunci enkripsi tidak dapat dibuat dari passphrase (memori tidak cukup)."));
    if (crypto_secretstream_xchacha20poly1305_init_pull(&m_state->stream, streamHeader, m_state->key) != 0)
        return fail(QStringLiteral("File backup cabang rusak: kepalanya tidak terbaca."));
    return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool Reader::nextChunk()
{
    const QString cut = QStringLiteral("File backup cabang tidak lengkap: bagian akhirnya hilang (file terpotong).");
    const QByteArray length = m_source.read(4);
    if (length.size() < 4)
        return fail(cut);
    const quint32 sealed = qFromBigEndian<quint32>(length.constData());
    // Bounds the read below before it is done: a damaged length cannot make the reader allocate
    // more than one chunk.
    if (sealed < kAbytes || sealed > kChunk + kAbytes)
        return fail(m_chunks == 0
                        ? QStringLiteral("Passphrase salah, atau file backup cabang rusak.")
                        : QStringLiteral("File backup cabang rusak (bagian ke-%1 tidak utuh).").arg(m_chunks + 1));
    const QByteArray chunk = m_source.read(sealed);
    if (chunk.size() < qsizetype(sealed))
        return fail(cut);
    sodium_memzero(m_plain.data(), static_cast<size_t>(m_plain.size()));
    m_plain.resize(sealed - kAbytes);
    m_offset = 0;
    unsigned long long opened = 0;
    unsigned char tag = 0;
    // Matches the writer: only the first chunk is opened with the header as additional data, so a
    // changed header fails here as a wrong passphrase would.
    const QByteArray& ad = m_chunks == 0 ? m_header : QByteArray();
    if (crypto_secretstream_xchacha20poly1305_pull(
            &m_state->stream, reinterpret_cast<unsigned char*>(m_plain.data()), &opened, &tag,
            reinterpret_cast<const unsigned char*>(chunk.constData()), chunk.size(),
            reinterpret_cast<const unsigned char*>(ad.constData()), static_cast<unsigned long long>(ad.size())) != 0) {
        m_plain.clear();
        return fail(m_chunks == 0
                        ? QStringLiteral("Passphrase salah, atau file backup cabang rusak.")
                        : QStringLiteral("File backup cabang rusak (bagian ke-%1 tidak utuh).").arg(m_chunks + 1));
    }
    ++m_chunks;
    m_plain.resize(static_cast<qsizetype>(opened));
    if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
        // One more byte after the final chunk means the file was extended, and it is refused.
        if (!m_source.read(1).isEmpty())
            return fail(QStringLiteral("File backup cabang rusak: ada data sesudah bagian akhirnya."));
        m_final = true;
    }
    return true;
}

qint64 Reader::readData(char* data, qint64 size)
{
    if (m_failed || !m_state)
        return -1;
    qint64 given = 0;
    while (given < size) {
        if (m_offset == m_plain.size()) {
            if (m_final)
                break;
            if (!nextChunk())
                return -1;
            continue;
        }
        const qint64 n = qMin<qint64>(size - given, m_plain.size() - m_offset);
        memcpy(data + given, m_plain.constData() + m_offset, static_cast<size_t>(n));
        m_offset += n;
        given += n;
    }
    // QIODevice reads -1 as the end: returned only when the final chunk is used up and this call
    // gave nothing.
    return given == 0 && m_final ? -1 : given;
}
} // namespace SealedFile
