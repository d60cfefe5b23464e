#pragma once

/// Marks what libortiva.so exports; everything else in it is hidden.
#define ORTIVA_API __attribute__((visibility("default")))
