/*
 * Checks the encryption library on two levels. TestCipherBlocks runs AES, PBKDF2, HMAC and SHA-1
 * on their own against published test vectors. TestCipherContainer writes and reads whole
 * containers with TEncryption, whose layout is salt, two check bytes, encrypted data and a 10-byte
 * code. The helpers encrypt and decrypt wrap the stream calls in memory buffers; encrypt takes a
 * fixed salt by default, so equal input gives equal containers, and tests that need real salts
 * pass the system source.
 */
#include <QBuffer>
#include <QSet>
#include <QTest>
#include <QtEndian>
#include <cstring>
#include <stdexcept>

#include "foundation/AesLib.h"
#include "support/TestMain.h"

namespace {

// A salt source that always gives the same bytes, so containers can be compared.
int fixedEntropy(quint8 *buf, int len)
{
    // Gives at most 8 bytes however many are asked for, and returns the number given. The caller
    // has to go by that number and not by the length it asked for.
    const int n = std::min(len, 8);
    std::memset(buf, 0x5A, size_t(n));
    return n;
}

QByteArray sampleData(int n)
{
    QByteArray d(n, '\0');
    // The product alone would repeat every 256 bytes; mixing in i >> 8 makes the runs differ. Byte
    // 0 is 7 and byte 256 is 6, so a block written at the wrong place shows.
    for (int i = 0; i < n; ++i)
        d[i] = char((i * 131 + 7) ^ (i >> 8));
    return d;
}

// Returns an empty array on failure. That is unambiguous, because even a container without data
// holds a header and a code. Mode 0 leaves the choice to the length of the passphrase.
QByteArray encrypt(const QByteArray &plain, const QByteArray &pass, int mode = 0, quint32 chunk = 262144,
                   aeslib::EntropyFunction entropy = fixedEntropy)
{
    TEncryption enc(pass, mode, chunk, std::move(entropy));
    QBuffer src;
    src.setData(plain);
    src.open(QIODevice::ReadOnly);
    QBuffer dst;
    dst.open(QIODevice::WriteOnly);
    const bool ok = enc.EncryptStream(&src, &dst, false);
    return ok ? dst.data() : QByteArray();
}

// The container does not record its mode: the reader must ask for the writer's.
bool decrypt(const QByteArray &container, const QByteArray &pass, QByteArray *plain = nullptr,
             quint32 chunk = 262144, qint64 length = -1, int mode = 0)
{
    TEncryption dec(pass, mode, chunk);
    QBuffer src;
    src.setData(container);
    src.open(QIODevice::ReadOnly);
    QBuffer dst;
    dst.open(QIODevice::WriteOnly);
    // A negative length stands for the whole container. Without plain no destination is passed,
    // and the container is just verified.
    const bool ok = dec.DecryptStream(&src, plain ? &dst : nullptr, false,
                                      length < 0 ? container.size() : length);
    // Filled in on failure too, so that tests can see what was written before the error was found.
    if (plain)
        *plain = dst.data();
    return ok;
}

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

} // namespace

// The building blocks by themselves: a failure here points to the algorithm, while a failure in
// the container tests alone points to how the parts are put together.
class TestCipherBlocks : public QObject
{
    Q_OBJECT
private slots:
    void aesFips197_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        // Shared by the three rows that differ in key length alone.
        const QByteArray pt = hex("00112233445566778899aabbccddeeff");
        QTest::newRow("appendix B") << hex("2b7e151628aed2a6abf7158809cf4f3c") << hex("3243f6a8885a308d313198a2e0370734")
                                    << hex("3925841d02dc09fbdc118597196a0b32");
        QTest::newRow("AES-128") << hex("000102030405060708090a0b0c0d0e0f") << pt
                                 << hex("69c4e0d86a7b0430d8cdb78070b4c55a");
        QTest::newRow("AES-192") << hex("000102030405060708090a0b0c0d0e0f1011121314151617") << pt
                                 << hex("dda97ca4864cdfe06eaf70a0ec0d7191");
        QTest::newRow("AES-256") << hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f") << pt
                                 << hex("8ea2b7ca516745bfeafc49904b496089");
    }
    void aesFips197()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        aeslib::AesBlockCipher aes;
        QVERIFY(aes.setKey(key));
        quint8 out[16];
        // Twice: one key serves many blocks without re-keying.
        for (int round = 0; round < 2; ++round) {
            aes.encryptBlock(reinterpret_cast<const quint8 *>(plain.constData()), out);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), 16).toHex(), cipher.toHex());
        }
    }
    void aesRejectsOtherKeyLengths()
    {
        aeslib::AesBlockCipher aes;
        // 20 bytes lies between the valid AES key lengths of 16 and 24. It must be refused, not
        // padded or cut.
        QVERIFY(!aes.setKey(QByteArray(20, 'k')));
        QVERIFY(!aes.setKey(QByteArray()));
    }

    void pbkdf2Rfc6070_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("c=1") << QByteArray("password") << QByteArray("salt") << 1
                             << hex("0c60c80f961f0e71f3a9b524af6012062fe037a6");
        QTest::newRow("c=2") << QByteArray("password") << QByteArray("salt") << 2
                             << hex("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
        QTest::newRow("c=4096") << QByteArray("password") << QByteArray("salt") << 4096
                                << hex("4b007901b765489abead49d926f721d065a429c1");
        // 25 bytes need two SHA-1 results of 20 bytes, the second cut to 5, so this row covers the
        // joining of blocks.
        QTest::newRow("25 bytes") << QByteArray("passwordPASSWORDpassword")
                                  << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
                                  << hex("3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
        // The lengths are given because a QByteArray made from a plain C string would end at the
        // zero byte. The expected 16 bytes also cover a result shorter than one SHA-1 output.
        QTest::newRow("embedded zero") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
                                       << hex("56fa6aa75548099dcc37d7f03425e0c3");
    }
    void pbkdf2Rfc6070()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, expected);
        QCOMPARE(aeslib::pbkdf2Sha1(password, salt, iterations, int(expected.size())).toHex(), expected.toHex());
    }

    void hmacRfc2202_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("1") << QByteArray(20, '\x0b') << QByteArray("Hi There")
                           << hex("b617318655057264e28bc0b6fb378c8ef146be00");
        QTest::newRow("2") << QByteArray("Jefe") << QByteArray("what do ya want for nothing?")
                           << hex("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
        QTest::newRow("3") << QByteArray(20, '\xaa') << QByteArray(50, '\xdd')
                           << hex("125d7342b9ac11cd91a39af48aa17b4f63f175d3");
        QTest::newRow("4") << hex("0102030405060708090a0b0c0d0e0f10111213141516171819") << QByteArray(50, '\xcd')
                           << hex("4c9007f4026250c6bc8414f9bf50c86c2d7235da");
        QTest::newRow("5") << QByteArray(20, '\x0c') << QByteArray("Test With Truncation")
                           << hex("4c1a03424b55e07fe7f27be1d58bb9324a9a5a04");
        // A key of 80 bytes is longer than the 64-byte SHA-1 block, so HMAC hashes it first. The
        // next row adds data longer than a block.
        QTest::newRow("6") << QByteArray(80, '\xaa')
                           << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
                           << hex("aa4ae5e15272d00e95705637ce8a3b55ed402112");
        QTest::newRow("7") << QByteArray(80, '\xaa')
                           << QByteArray("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data")
                           << hex("e8e99d0f45237d786d6bbaa7965c7808bbff1a91");
    }
    void hmacRfc2202()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, expected);
        aeslib::HmacSha1 mac;
        // Fed in two uneven pieces, as the cipher feeds it chunk by chunk;
        // the second round checks that start() forgets the first.
        for (int round = 0; round < 2; ++round) {
            mac.start(key);
            // Each row's data is longer than 3 bytes, so the second piece is not empty, and the
            // pieces do not end on a block boundary.
            mac.add(data.constData(), 3);
            mac.add(data.constData() + 3, data.size() - 3);
            QCOMPARE(mac.finish().toHex(), expected.toHex());
        }
    }

    void sha1CompressionFips180()
    {
        // "abc" as one padded block from the standard initial value.
        quint32 state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
        quint8 block[64] = {'a', 'b', 'c', 0x80};
        // The last byte of the block holds the message length in bits: 3 characters of 8 bits are
        // 24.
        block[63] = 24;
        aeslib::sha1Compress(state, block);
        const quint32 expected[5] = {0xa9993e36, 0x4706816a, 0xba3e2571, 0x7850c26c, 0x9cd0d89d};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(state[i], expected[i]);
    }
};

// The container as a whole: its layout, the choice of mode, streaming in chunks, and what happens
// with wrong, damaged or cut input.
class TestCipherContainer : public QObject
{
    Q_OBJECT
private slots:
    // Up to 31 bytes of passphrase give mode 1, 32 to 47 mode 2, and from 48 on mode 3. A request
    // of 1 to 3 overrides that; 0, 4 and -1 leave it to the length. The header is 4 + 4 * mode
    // bytes of salt and 2 check bytes, which makes 10, 14 or 18.
    void modeFromPassphrase_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("header");
        QTest::newRow("31") << 31 << 0 << 1 << 10;
        QTest::newRow("32") << 32 << 0 << 2 << 14;
        QTest::newRow("47") << 47 << 0 << 2 << 14;
        QTest::newRow("48") << 48 << 0 << 3 << 18;
        QTest::newRow("200") << 200 << 0 << 3 << 18;
        QTest::newRow("asked for 2") << 5 << 2 << 2 << 14;
        QTest::newRow("asked for 1 with a long phrase") << 60 << 1 << 1 << 10;
        QTest::newRow("out of range asks nothing") << 40 << 4 << 2 << 14;
        QTest::newRow("negative") << 10 << -1 << 1 << 10;
    }
    void modeFromPassphrase()
    {
        QFETCH(int, length);
        QFETCH(int, requested);
        QFETCH(int, mode);
        QFETCH(int, header);
        TEncryption enc(QByteArray(length, 'p'), requested, 16);
        QCOMPARE(enc.Mode(), mode);
        QCOMPARE(enc.GetHeaderSize(), header);
        QCOMPARE(enc.GetTrailerSize(), 10);
        // The container carries exactly that header and a 10-byte code.
        const QByteArray c = encrypt("xyz", QByteArray(length, 'p'), requested);
        // The data are not padded to whole blocks: the 3 bytes of "xyz" add exactly 3, so mode 1
        // gives 10 + 3 + 10 = 23.
        QCOMPARE(c.size(), header + 3 + 10);
    }

    void passphraseCutAt128Bytes()
    {
        const QByteArray longPass = sampleData(200);
        const QByteArray c = encrypt("secret", longPass);
        QByteArray plain;
        // Both the 200-byte phrase and its first 128 bytes are long enough for mode 3, so the two
        // sides agree on the header size without being told the mode.
        QVERIFY(decrypt(c, longPass.left(128), &plain));
        QCOMPARE(plain, QByteArray("secret"));
        // Byte 127 still counts.
        QByteArray other = longPass.left(128);
        other[127] = char(other[127] ^ 1);
        QVERIFY(!decrypt(c, other, &plain));
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("chunk");
        for (int mode = 1; mode <= 3; ++mode) {
            // No data, one byte, and the sizes around the 16-byte AES block, where an error in
            // handling the last partial block would show.
            for (int size : {0, 1, 15, 16, 17, 4099}) {
                QTest::addRow("mode %d, %d bytes", mode, size) << mode << size << 262144;
            }
            // 1000 is not a multiple of 16, so each chunk ends in the middle of a block or starts
            // there, and the keystream has to go on from that point.
            QTest::addRow("mode %d, small chunks", mode) << mode << 70000 << 1000;
        }
    }
    void roundTrip()
    {
        QFETCH(int, mode);
        QFETCH(int, size);
        QFETCH(int, chunk);
        const QByteArray data = sampleData(size);
        const QByteArray c = encrypt(data, "pass phrase", mode, quint32(chunk), aeslib::systemEntropy);
        const int header = 4 + 4 * mode + 2;
        QCOMPARE(c.size(), header + size + 10);
        // Short data are left out: empty data are equal in any case, and with a random salt a
        // single byte can encrypt to itself by chance.
        if (size > 16)
            QVERIFY(c.mid(header, size) != data);
        QByteArray plain;
        // The mode is passed because this phrase of 11 bytes would otherwise select mode 1 and the
        // wrong header size.
        QVERIFY(decrypt(c, "pass phrase", &plain, quint32(chunk), -1, mode));
        QCOMPARE(plain, data);
        QVERIFY(decrypt(c, "pass phrase", nullptr, 262144, -1, mode)); // verify only, no destination
    }

    void emptyStreamMode1()
    {
        const QByteArray c = encrypt(QByteArray(), "short", 0, 16, aeslib::systemEntropy);
        // A 10-byte header, no data and a 10-byte code: the smallest container of mode 1, and so
        // the shortest length that the reader accepts for it.
        QCOMPARE(c.size(), 20);
        QByteArray plain("untouched");
        QVERIFY(decrypt(c, "short", &plain, 16, 20));
        QVERIFY(plain.isEmpty());
    }

    void newSaltEachTime()
    {
        const QByteArray data = sampleData(100);
        const QByteArray a = encrypt(data, "phrase", 0, 4096, aeslib::systemEntropy);
        const QByteArray b = encrypt(data, "phrase", 0, 4096, aeslib::systemEntropy);
        // "phrase" is short, so mode 1 applies, and its salt is the first 8 bytes.
        QVERIFY(a.left(8) != b.left(8));
        QVERIFY(a != b);
        QByteArray pa, pb;
        QVERIFY(decrypt(a, "phrase", &pa));
        QVERIFY(decrypt(b, "phrase", &pb));
        QCOMPARE(pa, data);
        QCOMPARE(pb, data);
    }

    void saltDrawsPastOnePool()
    {
        // 20 containers of mode 3 draw 320 salt bytes: more than one 260-byte
        // output buffer, so the generator refreshes on the way; no salt repeats.
        TEncryption enc("p", 3, 64);
        QSet<QByteArray> salts;
        for (int i = 0; i < 20; ++i) {
            QBuffer dst;
            dst.open(QIODevice::WriteOnly);
            // Writing the header alone draws a new salt. One TEncryption serves all rounds, so the
            // draws come from the same generator.
            QVERIFY(enc.WriteHeader(&dst));
            salts.insert(dst.data().left(16));
        }
        QCOMPARE(salts.size(), 20);
    }

    void chunkSizesGiveIdenticalContainers()
    {
        // More than the default chunk of 262144 bytes, so even the reference is written in two
        // chunks.
        const QByteArray data = sampleData(300000);
        const QByteArray reference = encrypt(data, "chunked", 3, 262144);
        QVERIFY(!reference.isEmpty());
        // Chunks below, at and just above the block size. With 17 the start moves by one byte
        // within the block each time, so an unused rest of keystream must be kept between chunks.
        for (quint32 chunk : {1u, 16u, 17u}) {
            const QByteArray c = encrypt(data, "chunked", 3, chunk);
            QVERIFY2(c == reference, qPrintable(QStringLiteral("chunk %1").arg(chunk)));
            QByteArray plain;
            QVERIFY(decrypt(reference, "chunked", &plain, chunk, -1, 3));
            QVERIFY(plain == data);
        }
    }

    void containerFollowsTheStandardsLayout()
    {
        // Zero data makes the encrypted bytes the keystream itself. 300 blocks
        // take the counter past 255, where a big-endian or one-byte counter
        // gives other blocks.
        const int n = 300 * 16 + 5;
        const QByteArray pass("layout check pass phrase that is 48 bytes long!!");
        QCOMPARE(pass.size(), 48);
        const QByteArray c = encrypt(QByteArray(n, '\0'), pass);
        QCOMPARE(c.size(), 16 + 2 + n + 10);

        const QByteArray salt = c.left(16);
        // 66 bytes are derived in mode 3: 0 to 31 are the encryption key, 32 to 63 the key of the
        // code, and 64 and 65 the check bytes stored after the salt.
        const QByteArray derived = aeslib::pbkdf2Sha1(pass, salt, 1000, 66);
        QCOMPARE(c.mid(16, 2).toHex(), derived.mid(64, 2).toHex());

        aeslib::AesBlockCipher aes;
        QVERIFY(aes.setKey(derived.left(32)));
        const QByteArray body = c.mid(18, n);
        // The counter starts at 1, not 0. The data fill 300 blocks and 5 bytes more, hence 301.
        for (quint64 i = 1; i <= 301; ++i) {
            quint8 counter[16] = {};
            // The lowest byte comes first and the upper 8 bytes stay zero: block 256 has the
            // counter bytes 00 01 and then zeros.
            qToLittleEndian<quint64>(i, counter);
            quint8 ks[16];
            aes.encryptBlock(counter, ks);
            const int off = int(i - 1) * 16;
            // The last block starts at 4800 and uses just 5 of its 16 keystream bytes.
            const int len = std::min(16, n - off);
            QVERIFY2(body.mid(off, len) == QByteArray(reinterpret_cast<const char *>(ks), len),
                     qPrintable(QStringLiteral("block %1").arg(i)));
        }

        aeslib::HmacSha1 mac;
        // The code is computed over the encrypted bytes, without the salt and the check bytes, and
        // the first 10 of its 20 bytes are stored.
        mac.start(derived.mid(32, 32));
        mac.add(body.constData(), body.size());
        QCOMPARE(c.right(10).toHex(), mac.finish().left(10).toHex());
    }

    void wrongPassphraseFailsAtTheCheck()
    {
        // Both phrases have 12 bytes and select the same mode. Two check bytes can match by
        // chance, but the fixed salt makes the outcome the same in each run.
        const QByteArray c = encrypt(sampleData(1000), "right phrase");
        TEncryption dec("wrong phrase", 0, 64);
        QBuffer src;
        src.setData(c);
        src.open(QIODevice::ReadOnly);
        QBuffer dst;
        dst.open(QIODevice::WriteOnly);
        QVERIFY(!dec.DecryptStream(&src, &dst, false, c.size()));
        QCOMPARE(dst.data().size(), 0);
        QCOMPARE(src.pos(), qint64(dec.GetHeaderSize())); // stopped right after the check bytes
    }

    void damageFailsTheCode_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("inBody");
        // Mode 1: header 10 bytes, 64 data bytes, code 10 bytes.
        QTest::newRow("first data byte") << 10 << true;
        QTest::newRow("last data byte") << 73 << true;
        QTest::newRow("code byte") << 80 << false;
    }
    void damageFailsTheCode()
    {
        QFETCH(int, offset);
        QFETCH(bool, inBody);
        const QByteArray data = sampleData(64);
        QByteArray c = encrypt(data, "bits");
        QCOMPARE(c.size(), 84);
        // The data are combined with a keystream, so one changed bit in the container changes the
        // same bit of the plain data and nothing else.
        c[offset] = char(c[offset] ^ 0x10);
        QByteArray plain;
        QVERIFY(!decrypt(c, "bits", &plain));
        // The data were written before the code was compared; they differ in that bit only.
        QCOMPARE(plain.size(), data.size());
        QByteArray expected = data;
        if (inBody)
            expected[offset - 10] = char(expected[offset - 10] ^ 0x10);
        QCOMPARE(plain, expected);
    }

    // Each row either states a wrong length or takes bytes away from the source; in all of them
    // the reader must answer false.
    void shortOrTruncatedContainers_data()
    {
        QTest::addColumn<int>("keep");    // bytes of the container present in the source
        QTest::addColumn<int>("slength"); // length the caller states
        // Mode 1 with 30 data bytes: 50-byte container.
        QTest::newRow("stated shorter than header and code") << 50 << 19;
        QTest::newRow("stated zero") << 50 << 0;
        QTest::newRow("source ends in the header") << 5 << 50;
        QTest::newRow("source ends in the body") << 25 << 50;
        QTest::newRow("source ends in the code") << 45 << 50;
        // The source is whole here, but of 49 bytes the reader takes 29 as data, so the code it
        // compares starts one byte early.
        QTest::newRow("stated one byte short") << 50 << 49;
    }
    void shortOrTruncatedContainers()
    {
        QFETCH(int, keep);
        QFETCH(int, slength);
        const QByteArray c = encrypt(sampleData(30), "trunc");
        QCOMPARE(c.size(), 50);
        QByteArray plain;
        QVERIFY(!decrypt(c.left(keep), "trunc", &plain, 8, slength));
        // Nothing may be written when the stated length cannot hold header and code, or the source
        // ends within the header. In the other rows some 8-byte chunks may be out already, so
        // their output is not checked.
        if (slength < 20 || keep < 10)
            QVERIFY(plain.isEmpty());
    }

    void containerInsideALongerStream()
    {
        const QByteArray data = sampleData(77);
        const QByteArray c = encrypt(data, "embedded");
        const QByteArray stream = QByteArray("lead") + c + QByteArray("tail bytes");
        TEncryption dec("embedded", 0, 10);
        QBuffer src;
        src.setData(stream);
        src.open(QIODevice::ReadOnly);
        // Moves past the 4 bytes of "lead": reading starts where the source stands, not at its
        // beginning.
        src.seek(4);
        QBuffer dst;
        dst.open(QIODevice::WriteOnly);
        // The stated length is what ends the container. With it the reader leaves "tail bytes"
        // untouched, so the source stands right behind the code afterwards.
        QVERIFY(dec.DecryptStream(&src, &dst, false, c.size()));
        QCOMPARE(dst.data(), data);
        QCOMPARE(src.pos(), qint64(4 + c.size()));
    }

    void progressReportsBytesRead()
    {
        QList<qint64> counts;
        QList<int> actions;
        bool limitSeen = false;
        TEncryption enc("progress", 0, 16);
        enc.OnProgress = [&](TFileAction a, qint64 count, bool limit) {
            actions << a;
            counts << count;
            limitSeen = limit;
        };
        QBuffer src;
        src.setData(sampleData(40));
        src.open(QIODevice::ReadOnly);
        QBuffer dst;
        dst.open(QIODevice::WriteOnly);
        QVERIFY(enc.EncryptStream(&src, &dst, true));
        // The counts are running totals and not chunk sizes: 40 bytes in chunks of 16 end at 16,
        // 32 and 40.
        QCOMPARE(counts, (QList<qint64>{16, 32, 40}));
        QCOMPARE(actions, (QList<int>{acEncrypt, acEncrypt, acEncrypt}));
        // The third argument of EncryptStream is passed on to the receiver as limit; the
        // decryption below passes false and sees that.
        QVERIFY(limitSeen);

        counts.clear();
        actions.clear();
        QBuffer csrc;
        csrc.setData(dst.data());
        csrc.open(QIODevice::ReadOnly);
        QVERIFY(enc.DecryptStream(&csrc, nullptr, false, dst.data().size()));
        // The container has 60 bytes, but the count ends at 40: header and code are not reported.
        // Progress is reported even though there is no destination.
        QCOMPARE(counts, (QList<qint64>{16, 32, 40}));
        QCOMPARE(actions, (QList<int>{acDecrypt, acDecrypt, acDecrypt}));
        QVERIFY(!limitSeen);
    }

    // No exception leaves the stream operations: a throwing progress
    // receiver makes them answer false.
    void throwingProgressReceiverGivesFalse()
    {
        const QByteArray container = encrypt(sampleData(50), "thrown");
        TEncryption enc("thrown", 0, 16);
        // The first report, of 16 bytes, passes and the second, of 32, throws, so the exception
        // comes up in the middle of the work.
        enc.OnProgress = [](TFileAction, qint64 count, bool) {
            if (count > 16)
                throw std::runtime_error("cancelled");
        };
        QBuffer src;
        src.setData(sampleData(50));
        src.open(QIODevice::ReadOnly);
        QBuffer dst;
        dst.open(QIODevice::WriteOnly);
        bool result = true;
        try {
            result = enc.EncryptStream(&src, &dst, false);
        } catch (...) {
            QFAIL("EncryptStream let an exception out");
        }
        QVERIFY(!result);

        QBuffer csrc;
        csrc.setData(container);
        csrc.open(QIODevice::ReadOnly);
        // Set to true again, so that a false at the end can come just from this call and not from
        // the encryption before it.
        result = true;
        try {
            result = enc.DecryptStream(&csrc, nullptr, false, container.size());
        } catch (...) {
            QFAIL("DecryptStream let an exception out");
        }
        QVERIFY(!result);
    }

    void failingDestinationReportsFailure()
    {
        TEncryption enc("p", 1, 16);
        QBuffer src;
        src.setData(sampleData(10));
        src.open(QIODevice::ReadOnly);
        QBuffer readOnly; // cannot be written
        readOnly.open(QIODevice::ReadOnly);
        // Qt warns about the write to a read-only buffer. The test expects that text and also
        // fails if it does not come, which proves that a write was tried.
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
        QVERIFY(!enc.EncryptStream(&src, &readOnly, false));
    }
};

// Both classes are declared with Q_OBJECT in a .cpp file, so the generated moc code has to be
// included after them; one include serves both.
QORVORT_TEST(TestCipherBlocks)
QORVORT_TEST(TestCipherContainer)
#include "tst_cipher.moc"
