"""Where a file named the program's way lands under data/.

The program names files the Windows way ("Data\\chs4\\001\\x.vkx") and
matches every part of a name without regard to case. On disk the folders are
written in lower case, so that two generators naming one folder "Data" and
"data" share it, and the file keeps the case of its name.
"""

import os


def data_path(out_dir, name):
    parts = [p for p in name.replace("\\", "/").split("/") if p]
    folders = [p.lower() for p in parts[:-1]]
    return os.path.join(out_dir, *folders, parts[-1])
