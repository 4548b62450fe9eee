/* Common ground of the libyx host headers: standard C types and the export marker. */
#ifndef YX_BASE_H
#define YX_BASE_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

/* On Linux the library exports by name and these declarations give the
   functions default visibility inside the library; on Windows the exports are
   bound by ordinal through the module definition file, so nothing is marked. */
#if defined(_WIN32) || !defined(__GNUC__)
#define YX_EXPORT
#else
#define YX_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define YX_EXTERN_C_BEGIN extern "C" {
#define YX_EXTERN_C_END }
#else
#define YX_EXTERN_C_BEGIN
#define YX_EXTERN_C_END
#endif

#endif
