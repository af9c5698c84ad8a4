#pragma once
// Stands in for the partner program that sends copy-data messages: hands a
// message to the program's channel as if a frame had arrived on its socket,
// and builds the enciphered payloads the partner sends.
#include <QByteArray>
#include <QString>
#include <optional>

class CopyDataChannel;
class QThread;

namespace fake_copydata {

// Another running copy's channel, listening under name in a thread of its
// own, so that it answers while the test's thread waits for it: with answer
// when given, else with what this program's window is doing.
class AnsweringCopy
{
public:
    explicit AnsweringCopy(const QString &name, std::optional<QByteArray> answer = std::nullopt);
    ~AnsweringCopy();
    AnsweringCopy(const AnsweringCopy &) = delete;
    AnsweringCopy &operator=(const AnsweringCopy &) = delete;
    bool isListening() const { return m_listening; }

private:
    QThread *m_thread = nullptr;
    bool m_listening = false;
};

// Delivers (code, data) through copyDataChannel(), the path socket frames take.
void inject(quint32 code, const QByteArray &data);
// plain enciphered with passPhrase (mode from its length), as the partner sends it.
QByteArray encipher(const QByteArray &plain, const QByteArray &passPhrase);

} // namespace fake_copydata
