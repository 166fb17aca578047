// The movie schema's text, taken from docs/movie.rng when the library is built.
#pragma once

extern const char* const kMovieSchema;
