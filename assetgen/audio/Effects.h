// The one-shot sound effects, each synthesised into a mono buffer at its natural level.
#pragma once

#include "Synth.h"

namespace synth {

// Board: chain selection, clearing pops, obstacles, monsters and drop items.
Mono selectNote(int step);  // step 1..8, one major-scale step higher each
Mono clearPop(int step);    // step 1..8, a bubble pop a pentatonic step higher each
Mono colourPop();
Mono iceBreak();
Mono mudBreak();
Mono landBreak();
Mono barrelBreak();
Mono monsterClear();
Mono monsterSpread();
Mono dropItemCreate();
Mono dropItemCollect();

// Props: creation, flights and the four blasts.
Mono lineBlast();
Mono areaBlast();
Mono colourBlast();
Mono propFly();
Mono propCreate();
Mono propCreateChord();
Mono propZap();
Mono propMagic();
Mono reshuffle();

// Interface: buttons, dialogs, the move and time counters.
Mono buttonClick();
Mono dialogIn();
Mono dialogOut();
Mono timerTick();
Mono timeOver();

// Jingles: stars, the win and the loss, the cheer.
Mono starChime();
Mono winJingle();
Mono gameOverJingle();
Mono cheer();

}  // namespace synth
