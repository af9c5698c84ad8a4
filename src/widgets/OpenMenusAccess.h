#pragma once
// Open popup menus in the accessibility tree. Qt's application object lists
// its top-level windows but leaves popups out, while it gives an open menu the
// application as its parent: a screen reader heard the items as the focus
// moved but found no menu when it reviewed the tree, nor did UI automation.

// Once, right after the application object is made (before anything reads the
// tree): the application then also lists each open menu that was not opened
// from another menu, and readers are told when one opens or closes.
void installOpenMenusAccess();
