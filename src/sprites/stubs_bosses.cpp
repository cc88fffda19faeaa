// Placeholders until the bosses and the special laser land; removed by them.
#include "sprites/Kinds.h"

void StepBoss1() {}
void StepBoss2() {}
void StepLase3() {}
void StepBoss2Part() {}
void StepBoss3() {}
void StepBos3f() {}
void StepBoss3Part() {}
void StepSLase() {}
