#pragma once
// Stands in for the partner program that sends copy-data messages: hands a
// message to the program's channel as if a frame had arrived on its socket,
// and builds the enciphered payloads the partner sends.
#include <QByteArray>

namespace fake_copydata {

// Delivers (code, data) through copyDataChannel(), the path socket frames take.
void inject(quint32 code, const QByteArray &data);
// plain enciphered with passPhrase (mode from its length), as the partner sends it.
QByteArray encipher(const QByteArray &plain, const QByteArray &passPhrase);

} // namespace fake_copydata
