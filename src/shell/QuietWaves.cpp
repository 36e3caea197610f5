#include "shell/QuietWaves.h"
