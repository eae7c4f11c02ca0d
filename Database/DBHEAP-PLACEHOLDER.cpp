// Post-write handlers of the database heap and of the flash change journal, until the heap and
// the journal are built.  Both do nothing while the image map does not describe the current
// layout, which is always the case until then; the calls are counted so the write engine's use of
// them can be observed.
#include "Database/DB-RW-INT.h"

int Dbheap_put_copy_calls = 0;
int32_t Dbheap_put_copy_last = 0;

void Dbheap_put_copy(Db_store_work* w) {
    Dbheap_put_copy_calls++;
    if (w && w->post_val && w->def && w->def->base_kind <= BK_INT) {
        Dbheap_put_copy_last = *static_cast<const int32_t*>(w->post_val);
    }
}

void Fmem_put_journal(Db_store_work* w) { (void)w; }
