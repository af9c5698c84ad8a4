#pragma once
// The server's word that ends the program (the closing notice of a reply, a
// message of kind 7001 or 7002 on the message poll): one road for each.
#include <QString>

// Shows Text followed by "프로그램을 종료합니다." in a program box (it takes no
// keys and holds no caller), and once the user has closed it ends the
// program through gCloseMainWindow: from the event loop, once the boxes that
// are up are closed and what ran under them is over. A word that comes while
// that box is up shows nothing more: the program ends once.
void proc_EndOnServersWord(const QString &Text);
