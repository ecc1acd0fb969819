/*
 * Declares the table of libsigrok and GLib entry points that the sigrok interface calls through
 * instead of linking them. One X-macro list names every function. It expands once here into a
 * struct of typed pointers, and once in the resolver, which looks each name up with dlsym in the
 * library it opens. Lien() fills that single table on its first call, under std::call_once. It
 * hands back the whole table or nullptr, never a partly resolved one, so callers test one pointer
 * before using any member.
 */
#pragma once

// libsigrok and the GLib functions it brings, opened on first use: the library never links
// them, so a machine without libsigrok still loads it and finds the interface absent.
// The headers give the types and prototypes only.
#include <libsigrok/libsigrok.h>

namespace pelavorine::sigrok {

// Each entry must be the exact C symbol: the resolver stringizes it for dlsym and the struct takes
// its type from ::name, so calling a new function takes one line here and both follow. The GLib
// names resolve because dlsym on the libsigrok handle also searches the libraries it depends on.
#define PELAVORINE_FONCTIONS_SIGROK(X)                                                             \
    X(sr_init)                                                                                     \
    X(sr_exit)                                                                                     \
    X(sr_log_loglevel_set)                                                                         \
    X(sr_driver_list)                                                                              \
    X(sr_driver_init)                                                                              \
    X(sr_driver_scan)                                                                              \
    X(sr_dev_open)                                                                                 \
    X(sr_dev_close)                                                                                \
    X(sr_dev_inst_channels_get)                                                                    \
    X(sr_dev_inst_channel_groups_get)                                                              \
    X(sr_dev_inst_vendor_get)                                                                      \
    X(sr_dev_inst_model_get)                                                                       \
    X(sr_dev_channel_enable)                                                                       \
    X(sr_config_get)                                                                               \
    X(sr_config_set)                                                                               \
    X(sr_config_list)                                                                              \
    X(sr_session_new)                                                                              \
    X(sr_session_destroy)                                                                          \
    X(sr_session_dev_add)                                                                          \
    X(sr_session_datafeed_callback_add)                                                            \
    X(sr_session_start)                                                                            \
    X(sr_session_stop)                                                                             \
    X(sr_session_is_running)                                                                       \
    X(sr_analog_to_float)                                                                          \
    X(g_variant_new_uint64)                                                                        \
    X(g_variant_new_string)                                                                        \
    X(g_variant_get_uint64)                                                                        \
    X(g_variant_get_int32)                                                                         \
    X(g_variant_get_double)                                                                        \
    X(g_variant_get_type_string)                                                                   \
    X(g_variant_get_fixed_array)                                                                   \
    X(g_variant_lookup_value)                                                                      \
    X(g_variant_n_children)                                                                        \
    X(g_variant_get_child_value)                                                                   \
    X(g_variant_ref_sink)                                                                          \
    X(g_variant_unref)                                                                             \
    X(g_main_context_new)                                                                          \
    X(g_main_context_unref)                                                                        \
    X(g_main_context_push_thread_default)                                                          \
    X(g_main_context_pop_thread_default)                                                           \
    X(g_main_context_iteration)                                                                    \
    X(g_slist_append)                                                                              \
    X(g_slist_free)

// Every member stays nullptr until resolution. The single static instance lives in the resolver
// and is never freed, since the library handle is never closed.
struct Fonctions {
// decltype(&::name) gives each pointer the exact signature of the header's prototype, so calls
// through it are type-checked like direct calls. A name the headers do not declare stops
// compilation rather than failing at run time.
#define PELAVORINE_DECLARER(nom) decltype(&::nom) nom = nullptr;
    // Expands to one member per list entry, in list order. The helper macro is undefined right
    // after, so it does not leak into files that include this header.
    PELAVORINE_FONCTIONS_SIGROK(PELAVORINE_DECLARER)
#undef PELAVORINE_DECLARER
};

// The functions, or nullptr when libsigrok cannot be opened or lacks one of them. The name
// opened is "libsigrok.so.4", or PELAVORINE_SIGROK_BIBLIOTHEQUE when set. Tried once.
const Fonctions* Lien();

} // namespace pelavorine::sigrok
