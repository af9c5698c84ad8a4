#pragma once
// Stream cipher with a pass phrase. The container has the layout of the AES
// entry format WinZip published (salt, two check bytes, AES in counter mode,
// ten bytes of HMAC-SHA1), without any zip headers around it:
//
//   salt[S] | check[2] | encrypted data[n] | code[10]      S = 8, 12, 16
//
// The AES block function comes from libcrypto and PBKDF2/HMAC-SHA1 from Qt;
// the container, the key set-up, the little-endian counter and the
// authentication code are ours.
#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <functional>
#include <memory>

class QIODevice;
class QMessageAuthenticationCode;
struct evp_cipher_ctx_st; // libcrypto's cipher context

// What a long stream operation is doing (shared with the file helpers; the
// cipher reports only acEncrypt and acDecrypt).
enum TFileAction {
    acNone,
    acCopy,
    acCompress,
    acUnCompress,
    acEncrypt,
    acDecrypt,
    acVerify,
    acAddVerify,
    acFtpWrite,
    acFtpRead,
    acScan
};

// Progress of a stream operation: the action, the bytes read so far and the
// caller's speed-limit flag, handed through unchanged.
using TFileProgressEvent = std::function<void(TFileAction AAction, qint64 ACount, bool ASpeedLimit)>;

namespace aeslib {

constexpr int kBlockSize = 16;
constexpr int kTrailerSize = 10;
constexpr int kIterations = 1000;
constexpr int kMaxPasswordBytes = 128;
constexpr int kPoolSize = 260;

// Key length, salt length and header length of a mode (1, 2 or 3).
int keyLength(int mode);
int saltLength(int mode);

// One AES key in the encryption direction, one 16-byte block at a time.
class AesBlockCipher
{
public:
    AesBlockCipher();
    ~AesBlockCipher();
    AesBlockCipher(const AesBlockCipher &) = delete;
    AesBlockCipher &operator=(const AesBlockCipher &) = delete;

    // Key of 16, 24 or 32 bytes; false for any other length.
    bool setKey(const QByteArray &key);
    void encryptBlock(const quint8 in[kBlockSize], quint8 out[kBlockSize]);
    void clear();

private:
    ::evp_cipher_ctx_st *m_ctx = nullptr;
};

// PBKDF2 with HMAC-SHA1.
QByteArray pbkdf2Sha1(const QByteArray &password, const QByteArray &salt, int iterations, int length);

// HMAC-SHA1 fed piece by piece.
class HmacSha1
{
public:
    HmacSha1();
    ~HmacSha1();
    void start(const QByteArray &key);
    void add(const char *data, qint64 len);
    QByteArray finish(); // the full 20 bytes

private:
    std::unique_ptr<QMessageAuthenticationCode> m_mac;
};

// One SHA-1 compression of a 64-byte message block into a five-word state.
void sha1Compress(quint32 state[5], const quint8 block[64]);

// A source of entropy: fills up to len bytes of buf, returns how many.
using EntropyFunction = std::function<int(quint8 *buf, int len)>;
// Up to 8 bytes from the system's cryptographic random source.
int systemEntropy(quint8 *buf, int len);

} // namespace aeslib

// The cipher context: key schedule, counter block, keystream position, HMAC
// state, mode and pass-phrase length.
struct TCryptContext
{
    aeslib::AesBlockCipher aes;
    std::array<quint8, aeslib::kBlockSize> counter{};
    std::array<quint8, aeslib::kBlockSize> keystream{};
    int position = aeslib::kBlockSize;
    aeslib::HmacSha1 hmac;
    int mode = 0;
    int pwdLength = 0;
};

// The salt generator's state: pool, output buffer, read position, entropy.
struct TPrngContext
{
    std::array<quint8, aeslib::kPoolSize> pool{};
    std::array<quint8, aeslib::kPoolSize> output{};
    int position = 0;
    aeslib::EntropyFunction entropy;
};

class TCrypt
{
public:
    // Keeps the first 128 bytes of Password (bytes in the system code page);
    // AMode 1, 2 or 3 picks AES-128/192/256, anything else picks it from the
    // pass phrase's length (below 32, 32 to 47, 48 and more).
    TCrypt(const QByteArray &Password, int AMode, quint32 ABufSize);
    virtual ~TCrypt();
    TCrypt(const TCrypt &) = delete;
    TCrypt &operator=(const TCrypt &) = delete;

    int Mode() const { return FMode; }
    int GetHeaderSize() const;
    int GetTrailerSize() const;

    // Reads the salt, sets up the keys and compares the two check bytes.
    bool ReadHeader(QIODevice *sSource);
    // Finishes the code and writes its first 10 bytes.
    bool WriteTrailer(QIODevice *sDest);
    // Finishes the code and compares it with the next 10 bytes of sSource.
    bool ReadTrailer(QIODevice *sSource);
    // Counter mode over a piece of the stream; state carries over between calls.
    void EncryptBlock(char *Buffer, qint64 BLen);
    void DecryptBlock(char *Buffer, qint64 BLen);

protected:
    // Derives the keys from the salt; returns the two check bytes.
    QByteArray setupKeys(const QByteArray &salt);
    void applyKeystream(char *Buffer, qint64 BLen);

    int FMode = 1;
    TCryptContext FCryptCtx;
    QByteArray FPwd;
    quint32 CBufSize = 1;
    QByteArray CBuffer;
};

class TEncryption : public TCrypt
{
public:
    // entropy: the salt generator's source; empty means the system's.
    TEncryption(const QByteArray &Password, int AMode, quint32 ABufSize,
                aeslib::EntropyFunction entropy = {});
    ~TEncryption() override;

    // Reads sSource from its position to its end; writes the container to sDest.
    bool EncryptStream(QIODevice *sSource, QIODevice *sDest, bool SpeedLimit);
    // Reads a container of SLength bytes from sSource's position. sDest may be
    // null (verify only). The plain data is written before the code is
    // compared: on false the caller discards what sDest received.
    bool DecryptStream(QIODevice *sSource, QIODevice *sDest, bool SpeedLimit, qint64 SLength);

    // Draws a fresh salt and writes it with the check bytes.
    bool WriteHeader(QIODevice *sDest);

    TFileProgressEvent OnProgress;

protected:
    void prngStart();
    void prngRefresh();
    void prngDraw(quint8 *out, int len);

    TPrngContext FPrngCtx;
};
