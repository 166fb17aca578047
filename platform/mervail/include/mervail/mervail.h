// Everything Mervail offers: pixel primitives, buffers and trigonometry, file helpers.
#pragma once

#include "mervail/files.h"
#include "mervail/image.h"
#include "mervail/signal.h"
#include "mervail/types.h"
