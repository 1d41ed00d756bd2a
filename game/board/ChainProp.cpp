// ChainProp: the length table the chain preview forecasts and the playtest bot scores by.
#include "game/board/ChainProp.h"

FruitDJ propForChainLength(int n) {
    if (n < 7) return DjNone;
    if (n == 7) return LianJie;
    if (n <= 13) {
        switch (n % 3) {
            case 2:
                return ZhouWei;
            case 0:
                return Shu;
            default:
                return Heng;
        }
    }
    if (n <= 15) return ZhouWeiBian;
    return TongSe;
}
