#pragma once
// The program's own resources (sounds, skins) live in the core library; the
// linker keeps them only when something references their initialiser.
void proc_InitResources();
