#pragma once
// Every record type kept as a table of the VT97.TPS database; the database schema is made from
// this list. The event log (EventLogRecord) is a flat file and not listed.

#include "store/category_record.hpp"
#include "store/clipboard_category_record.hpp"
#include "store/clipboard_record.hpp"
#include "store/config_record.hpp"
#include "store/contact_category_record.hpp"
#include "store/contact_detail_record.hpp"
#include "store/contact_record.hpp"
#include "store/holiday_record.hpp"
#include "store/message_link_record.hpp"
#include "store/message_record.hpp"
#include "store/pending_start_record.hpp"
#include "store/schedule_record.hpp"
#include "store/script_template_detail_record.hpp"
#include "store/script_template_record.hpp"
#include "store/scripting_record.hpp"
#include "store/sys_hot_key_record.hpp"
#include "store/todo_record.hpp"
#include "store/user_record.hpp"
#include "store/vtusd_record.hpp"

#include <tuple>

namespace vt {

using StoredRecordTypes =
    std::tuple<ScheduleRecord, HolidayRecord, ScriptingRecord, ScriptTemplateRecord,
               ScriptTemplateDetailRecord, MessageLinkRecord, SysHotKeyRecord, ClipboardRecord,
               ClipboardCategoryRecord, ContactRecord, ContactDetailRecord, ContactCategoryRecord,
               CategoryRecord, TodoRecord, MessageRecord, UserRecord, VtusdRecord, ConfigRecord,
               PendingStartRecord>;

} // namespace vt
