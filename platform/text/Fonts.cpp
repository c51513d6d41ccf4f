#include "text/Fonts.h"
