#pragma once
// The second interface-text table (language "0002"): Chinese state words,
// everything else as in Korean.

// Assigns all fifty entries of gLanText from the second table.
void proc_SetLangChn();
