#include "com/vo/ConfigVO.h"
