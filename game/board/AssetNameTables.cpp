// The prop-hint frames (by FruitDJ) and the clear-particle textures (by colour).
#include "game/board/LevelTables.h"

const char* const strDaoJuTiShi[7] = {
    "",
    "dj_heng.png",
    "dj_shu.png",
    "dj_zhouwei.png",
    "dj_tongse.png",
    "dj_zhouweibian.png",
    "dj_lianjie.png",
};

const char* const csb_XiaoChu[7] = {
    "",
    "tie_pink.png",
    "tie_red.png",
    "tie_green.png",
    "tie_yellow.png",
    "tie_blue.png",
    "tie_purple.png",
};
