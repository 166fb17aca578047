// The DVD write speeds the engines choose from by the project's speed index (taken modulo 5), in KB/s:
// one table for plus media, one for minus media, 1x for anything else. kHighestDvdSpeed stands for the
// drive's highest speed.
#pragma once

constexpr int kHighestDvdSpeed = 65535;

enum class EDvdMediaKind { Plus, Minus, Other };

int DvdWriteSpeedOfIndex(EDvdMediaKind eKind, int nSpeedIndex);
