/*
 * Encrypts and decrypts streams with AES in counter mode under a password, and guards the
 * ciphertext with an HMAC-SHA1 code. A stream is laid out as salt, two check bytes, ciphertext and
 * a shortened code. The header step derives the keys from password and salt and resets the cipher
 * state, so it must come before any block, and the trailer step closes the HMAC after the last
 * one. Cipher, counter, keystream position and HMAC sit in one shared context, so an object
 * handles one stream at a time. Salts come from a generator that mixes entropy with SHA-1
 * compressions.
 */
#include "foundation/AesLib.h"

// SHA1_Transform is the only way libcrypto offers a bare compression step.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <QIODevice>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace aeslib {

// The length serves twice: setupKeys cuts an AES key and an HMAC key of this size from the derived
// bytes.
int keyLength(int mode)
{
    return 8 + 8 * mode; // 16, 24, 32
}

int saltLength(int mode)
{
    return 4 + 4 * mode; // 8, 12, 16
}

// ---- AES block -------------------------------------------------------------

AesBlockCipher::AesBlockCipher() : m_ctx(EVP_CIPHER_CTX_new()) {}

AesBlockCipher::~AesBlockCipher()
{
    EVP_CIPHER_CTX_free(m_ctx); // also cleanses the key schedule
}

bool AesBlockCipher::setKey(const QByteArray &key)
{
    // ECB is used here as the bare block function; the counter mode is built on top of it in
    // applyKeystream. A key of another length than these three is refused.
    const EVP_CIPHER *cipher = nullptr;
    switch (key.size()) {
    case 16: cipher = EVP_aes_128_ecb(); break;
    case 24: cipher = EVP_aes_192_ecb(); break;
    case 32: cipher = EVP_aes_256_ecb(); break;
    default: return false;
    }
    if (!m_ctx || EVP_EncryptInit_ex(m_ctx, cipher, nullptr,
                                     reinterpret_cast<const unsigned char *>(key.constData()), nullptr) != 1)
        return false;
    EVP_CIPHER_CTX_set_padding(m_ctx, 0);
    return true;
}

void AesBlockCipher::encryptBlock(const quint8 in[kBlockSize], quint8 out[kBlockSize])
{
    int outLen = 0;
    if (EVP_EncryptUpdate(m_ctx, out, &outLen, in, kBlockSize) != 1 || outLen != kBlockSize)
        std::memset(out, 0, kBlockSize); // never happens with a key set; fail closed, not with stale bytes
}

void AesBlockCipher::clear()
{
    // The key goes with the reset, so setKey must run again before the next encryptBlock.
    EVP_CIPHER_CTX_reset(m_ctx);
}

// ---- PBKDF2 / HMAC-SHA1 ----------------------------------------------------------

QByteArray pbkdf2Sha1(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha1, password, salt, iterations,
                                              quint64(length));
}

HmacSha1::HmacSha1() : m_mac(new QMessageAuthenticationCode(QCryptographicHash::Sha1)) {}
HmacSha1::~HmacSha1() = default;

void HmacSha1::start(const QByteArray &key)
{
    // The object is reused from stream to stream, and the reset drops what the previous one had
    // added.
    m_mac->reset();
    m_mac->setKey(key);
}

void HmacSha1::add(const char *data, qint64 len)
{
    if (len > 0)
        m_mac->addData(data, len);
}

QByteArray HmacSha1::finish()
{
    return m_mac->result();
}

// ---- SHA-1 compression and entropy ----------------------------------------------

void sha1Compress(quint32 state[5], const quint8 block[64])
{
    // Loads the five chaining words straight into the context and runs one compression, without
    // the padding and length that a full SHA-1 would add.
    SHA_CTX ctx;
    std::memset(&ctx, 0, sizeof ctx);
    ctx.h0 = state[0];
    ctx.h1 = state[1];
    ctx.h2 = state[2];
    ctx.h3 = state[3];
    ctx.h4 = state[4];
    SHA1_Transform(&ctx, block);
    state[0] = ctx.h0;
    state[1] = ctx.h1;
    state[2] = ctx.h2;
    state[3] = ctx.h3;
    state[4] = ctx.h4;
    OPENSSL_cleanse(&ctx, sizeof ctx);
}

int systemEntropy(quint8 *buf, int len)
{
    // Gives at most 8 bytes a call and returns how many, by which prngRefresh moves on.
    const int n = std::min(len, 8);
    const quint64 v = QRandomGenerator::system()->generate64();
    std::memcpy(buf, &v, size_t(n));
    return n;
}

namespace {

// Mixes a 260-byte buffer: each 20-byte block in turn becomes one SHA-1
// compression of the 64 bytes starting at it (wrapping to the start), chained
// from the 20 bytes before it (the last block for the first).
void mixBuffer(std::array<quint8, kPoolSize> &buf)
{
    constexpr int kDigest = 20;
    for (int i = 0; i < kPoolSize; i += kDigest) {
        // The first block chains from the end of the buffer: i = 0 reads from 240, i = 20 from 0.
        const int prev = (i ? i : kPoolSize) - kDigest;
        quint32 state[5];
        for (int w = 0; w < 5; ++w)
            state[w] = qFromLittleEndian<quint32>(buf.data() + prev + 4 * w);
        quint8 block[64];
        // The 64 bytes are copied out first, because the result overwrites the first 20 of them.
        // At i = 200 the block is bytes 200 to 259 followed by 0 to 3. Later blocks see the bytes
        // already mixed.
        for (int k = 0; k < 64; ++k)
            block[k] = buf[size_t((i + k) % kPoolSize)];
        sha1Compress(state, block);
        for (int w = 0; w < 5; ++w)
            qToLittleEndian<quint32>(state[w], buf.data() + i + 4 * w);
        OPENSSL_cleanse(block, sizeof block);
        OPENSSL_cleanse(state, sizeof state);
    }
}

// Reads until len bytes are in or the source has no more; -1 on a read error.
qint64 readFully(QIODevice *src, char *buf, qint64 len)
{
    // A device may return less than asked before its end. Looping makes a short result mean the
    // end of the source, which EncryptStream relies on to stop.
    qint64 got = 0;
    while (got < len) {
        const qint64 n = src->read(buf + got, len - got);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

bool writeAll(QIODevice *dest, const char *buf, qint64 len)
{
    // A partial write counts as a failure, and an empty chunk succeeds without touching the
    // device.
    return len == 0 || dest->write(buf, len) == len;
}

} // namespace
} // namespace aeslib

using namespace aeslib;

// ---- TCrypt -----------------------------------------------------------------------

TCrypt::TCrypt(const QByteArray &Password, int AMode, quint32 ABufSize)
    : FPwd(Password.left(kMaxPasswordBytes)), CBufSize(std::max<quint32>(ABufSize, 1))
{
    // The buffer size is at least 1, because with 0 the loop in EncryptStream would read nothing
    // and not end.
    CBuffer = QByteArray(qsizetype(CBufSize), '\0');
    // A mode outside 1 to 3 is chosen by the length of the cut password: 31 bytes give mode 1, 32
    // to 47 mode 2, 48 and more mode 3. The header does not store the mode, so both sides must
    // arrive at the same one.
    if (AMode >= 1 && AMode <= 3)
        FMode = AMode;
    else if (FPwd.size() < 32)
        FMode = 1;
    else if (FPwd.size() < 48)
        FMode = 2;
    else
        FMode = 3;
    FCryptCtx.mode = FMode;
    FCryptCtx.pwdLength = int(FPwd.size());
}

TCrypt::~TCrypt()
{
    OPENSSL_cleanse(FPwd.data(), size_t(FPwd.size()));
    // After decryption the buffer still holds plain bytes of the last chunk, so it is wiped along
    // with the password and keystream.
    OPENSSL_cleanse(CBuffer.data(), size_t(CBuffer.size()));
    OPENSSL_cleanse(FCryptCtx.counter.data(), FCryptCtx.counter.size());
    OPENSSL_cleanse(FCryptCtx.keystream.data(), FCryptCtx.keystream.size());
    FCryptCtx.aes.clear();
}

int TCrypt::GetHeaderSize() const
{
    return saltLength(FMode) + 2;
}

int TCrypt::GetTrailerSize() const
{
    return kTrailerSize;
}

// Derives all key material in one run and returns the two check bytes. In mode 3 that is 66 bytes:
// 0 to 31 for AES, 32 to 63 for the HMAC, 64 and 65 for the check.
QByteArray TCrypt::setupKeys(const QByteArray &salt)
{
    const int k = keyLength(FMode);
    QByteArray derived = pbkdf2Sha1(FPwd, salt, kIterations, 2 * k + 2);
    FCryptCtx.aes.setKey(derived.left(k));
    FCryptCtx.hmac.start(derived.mid(k, k));
    const QByteArray check = derived.mid(2 * k, 2);
    OPENSSL_cleanse(derived.data(), size_t(derived.size()));
    FCryptCtx.counter.fill(0);
    FCryptCtx.keystream.fill(0);
    FCryptCtx.position = kBlockSize; // the first byte starts a new block
    return check;
}

void TCrypt::applyKeystream(char *Buffer, qint64 BLen)
{
    auto &c = FCryptCtx;
    for (qint64 i = 0; i < BLen; ++i) {
        if (c.position == kBlockSize) {
            // Bytes 0..7 are one 64-bit little-endian number; 8..15 stay zero.
            for (int j = 0; j < 8 && ++c.counter[size_t(j)] == 0; ++j) {
            }
            c.aes.encryptBlock(c.counter.data(), c.keystream.data());
            c.position = 0;
        }
        // The position outlives the call, so chunk sizes do not affect the result: after a first
        // chunk of 5 bytes the next starts at keystream byte 5. XOR makes the same routine serve
        // both directions.
        Buffer[i] = char(quint8(Buffer[i]) ^ c.keystream[size_t(c.position++)]);
    }
}

void TCrypt::EncryptBlock(char *Buffer, qint64 BLen)
{
    // The HMAC covers the ciphertext, so the bytes are enciphered first and added afterwards;
    // DecryptBlock needs the reverse order.
    applyKeystream(Buffer, BLen);
    FCryptCtx.hmac.add(Buffer, BLen);
}

void TCrypt::DecryptBlock(char *Buffer, qint64 BLen)
{
    FCryptCtx.hmac.add(Buffer, BLen);
    applyKeystream(Buffer, BLen);
}

bool TCrypt::ReadHeader(QIODevice *sSource)
{
    const int s = saltLength(FMode);
    QByteArray header(GetHeaderSize(), '\0');
    if (!sSource || readFully(sSource, header.data(), header.size()) != header.size())
        return false;
    const QByteArray check = setupKeys(header.left(s));
    // Two bytes only sift out most wrong passwords: about one in 65536 gets through, and the code
    // in the trailer then decides.
    return CRYPTO_memcmp(check.constData(), header.constData() + s, 2) == 0;
}

bool TCrypt::WriteTrailer(QIODevice *sDest)
{
    const QByteArray code = FCryptCtx.hmac.finish().left(kTrailerSize);
    return sDest && writeAll(sDest, code.constData(), code.size());
}

// Must follow the last DecryptBlock, with the source standing right behind the ciphertext. A
// source that ends early gives false.
bool TCrypt::ReadTrailer(QIODevice *sSource)
{
    const QByteArray code = FCryptCtx.hmac.finish().left(kTrailerSize);
    char stored[kTrailerSize];
    if (!sSource || readFully(sSource, stored, kTrailerSize) != kTrailerSize)
        return false;
    return CRYPTO_memcmp(code.constData(), stored, kTrailerSize) == 0;
}

// ---- TEncryption -------------------------------------------------------------------

TEncryption::TEncryption(const QByteArray &Password, int AMode, quint32 ABufSize, EntropyFunction entropy)
    : TCrypt(Password, AMode, ABufSize)
{
    // The source must be in place before prngStart, which draws from it at once.
    FPrngCtx.entropy = entropy ? std::move(entropy) : EntropyFunction(systemEntropy);
    prngStart();
}

TEncryption::~TEncryption()
{
    OPENSSL_cleanse(FPrngCtx.pool.data(), FPrngCtx.pool.size());
    OPENSSL_cleanse(FPrngCtx.output.data(), FPrngCtx.output.size());
    FPrngCtx.position = 0;
}

void TEncryption::prngRefresh()
{
    auto &p = FPrngCtx;
    // The output is made from the old pool, so the copy must be taken before the loop overwrites
    // the pool with new entropy. The old bytes, inverted, are then folded into the new ones.
    p.output = p.pool;
    int filled = 0;
    while (filled < kPoolSize) {
        // Requests are for 8 bytes until the end: the 260-byte pool takes 32 of them and a last
        // one of 4.
        const int n = p.entropy(p.pool.data() + filled, std::min(8, kPoolSize - filled));
        filled += std::max(n, 1); // a silent source must not stall the loop
    }
    for (int i = 0; i < kPoolSize; ++i)
        p.pool[size_t(i)] ^= quint8(~p.output[size_t(i)]);
    mixBuffer(p.pool);
    mixBuffer(p.output);
}

void TEncryption::prngStart()
{
    auto &p = FPrngCtx;
    p.pool.fill(0);
    p.output.fill(0);
    p.position = 0;
    prngRefresh();
    for (int i = 0; i < 20; ++i)
        mixBuffer(p.pool);
    // The first refresh made its output from the zeroed pool, before any entropy was in it. This
    // second one makes the output from the filled and mixed pool, and draws start from there.
    prngRefresh();
}

void TEncryption::prngDraw(quint8 *out, int len)
{
    auto &p = FPrngCtx;
    while (len > 0) {
        // A draw may span a refresh: at position 250 a request for 16 bytes takes 10, refreshes,
        // then takes 6.
        if (p.position == kPoolSize) {
            prngRefresh();
            p.position = 0;
        }
        const int n = std::min(len, kPoolSize - p.position);
        std::memcpy(out, p.output.data() + p.position, size_t(n));
        p.position += n;
        out += n;
        len -= n;
    }
}

bool TEncryption::WriteHeader(QIODevice *sDest)
{
    // Each stream draws its own salt and so gets its own keys. This matters because the counter
    // restarts with every header, and the same keys would repeat the same keystream.
    QByteArray salt(saltLength(FMode), '\0');
    prngDraw(reinterpret_cast<quint8 *>(salt.data()), int(salt.size()));
    const QByteArray header = salt + setupKeys(salt);
    return sDest && writeAll(sDest, header.constData(), header.size());
}

bool TEncryption::EncryptStream(QIODevice *sSource, QIODevice *sDest, bool SpeedLimit)
{
    // Failure is the result, never an exception (a progress receiver may throw).
    try {
        if (!sSource || !sDest || !WriteHeader(sDest))
            return false;
        qint64 count = 0;
        for (;;) {
            const qint64 n = readFully(sSource, CBuffer.data(), CBufSize);
            if (n < 0)
                return false;
            count += n;
            // The count already includes the chunk that has been read but not yet written.
            if (OnProgress)
                OnProgress(acEncrypt, count, SpeedLimit);
            EncryptBlock(CBuffer.data(), n);
            if (!writeAll(sDest, CBuffer.constData(), n))
                return false;
            // A chunk shorter than the buffer is the last. With a buffer of 4, a source of 10 is
            // read as 4, 4, 2, and one of 8 as 4, 4, 0, the empty pass changing nothing but
            // calling OnProgress again.
            if (n < qint64(CBufSize))
                break;
        }
        return WriteTrailer(sDest);
    } catch (...) {
        return false;
    }
}

// SLength is the length of the whole stream, header and trailer included, counted from where
// sSource stands. Without sDest the data is only checked.
bool TEncryption::DecryptStream(QIODevice *sSource, QIODevice *sDest, bool SpeedLimit, qint64 SLength)
{
    // Failure is the result, never an exception (a progress receiver may throw).
    try {
        // Too short to hold a header and a code: nothing to decipher.
        if (!sSource || SLength < qint64(GetHeaderSize()) + GetTrailerSize())
            return false;
        if (!ReadHeader(sSource))
            return false;
        qint64 remaining = SLength - GetHeaderSize() - GetTrailerSize();
        qint64 count = 0;
        for (;;) {
            // The limit keeps the read out of the trailer, which ReadTrailer needs untouched.
            const qint64 want = std::min<qint64>(CBufSize, remaining);
            const qint64 n = readFully(sSource, CBuffer.data(), want);
            // Nothing read while bytes are still due means the source is cut short. With an empty
            // body remaining is 0, and the pass runs through to the trailer.
            if (n < 0 || (n == 0 && remaining > 0))
                return false;
            count += n;
            if (OnProgress)
                OnProgress(acDecrypt, count, SpeedLimit);
            DecryptBlock(CBuffer.data(), n);
            if (sDest && !writeAll(sDest, CBuffer.constData(), n))
                return false;
            remaining -= n;
            if (remaining <= 0)
                break;
        }
        // The code can be compared only after all data has gone through, so on false sDest may
        // already hold output, which the caller must not use.
        return ReadTrailer(sSource);
    } catch (...) {
        return false;
    }
}
