#pragma once

#include <cstddef>

// The scanner's own entry points, as the generated scanner defines them.
struct yy_buffer_state;

int yylex_init(void** scanner);
int yylex_destroy(void* scanner);
yy_buffer_state* yy_scan_string(const char* text, void* scanner);
yy_buffer_state* yy_scan_bytes(const char* bytes, int length, void* scanner);
void yy_delete_buffer(yy_buffer_state* buffer, void* scanner);
char* yyget_extra(void* scanner);
const char* PSScannerBufferBytes(yy_buffer_state* buffer);
