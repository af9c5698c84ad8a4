#pragma once
// The Korean interface texts.

// Assigns all fifty entries of gLanText in Korean.
void proc_SetLangKor();
