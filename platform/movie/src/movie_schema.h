// The movie schema's text, taken from docs/movie.rng when the library is built. A function, not a
// global: the library is linked into the model's shared library and into programs beside it, and two
// copies of one global would collide.
#pragma once

const char* MovieSchema();
