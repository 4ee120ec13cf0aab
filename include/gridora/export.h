/* SPDX-License-Identifier: MIT */

/* What the library exports, for C and C++: the shared library hides every
 * other symbol. A static build (GRIDORA_STATIC) imports nothing. */
#ifndef GRIDORA_EXPORT_H
#define GRIDORA_EXPORT_H

#if defined(_WIN32) && !defined(GRIDORA_STATIC)
#if defined(GRIDORA_BUILDING)
#define GRIDORA_API __declspec(dllexport)
#else
#define GRIDORA_API __declspec(dllimport)
#endif
#else
#define GRIDORA_API __attribute__((visibility("default")))
#endif

#endif
