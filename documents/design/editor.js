// The Design view's editing script. It runs in the host's own script world of
// the page, so the document's scripts (which never run here) cannot see it and
// nothing of it is ever written into the document: the page is made editable
// with designMode, the display aids are adopted style sheets and locks are kept
// here only. The host calls tq.* and reads what they return; changes of the
// selection and of the text are pushed to it over the web channel.
(function () {
    'use strict';
    if (window.tq)
        return;

    const NOT_SUPPORTED = 0, DISABLED = 1, ENABLED = 3, LATCHED = 7, MIXED = 11;

    // Commands the page's own editing runs.
    const NATIVE = {
        5000: 'bold', 5004: 'delete', 5018: 'indent', 5023: 'italic', 5024: 'justifyCenter',
        5025: 'justifyLeft', 5026: 'justifyRight', 5030: 'insertOrderedList', 5031: 'outdent',
        5035: 'selectAll', 5044: 'fontName', 5045: 'fontSize', 5046: 'foreColor', 5051: 'insertUnorderedList'
    };
    const LATCHING = new Set([5024, 5025, 5026, 5030, 5051]);
    // Indent and outdent: they move the selection's blocks into others.
    const BLOCK_COMMANDS = new Set([5018, 5031]);
    const TABLE_COMMANDS = new Set([5005, 5006, 5007, 5019, 5020, 5021]);
    const LAYER_COMMANDS = new Set([5027, 5036, 5037, 5038, 5039, 5040, 5041]);
    const ALL = [5000, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5011, 5012, 5013, 5014, 5016, 5017,
                 5018, 5019, 5020, 5021, 5022, 5023, 5024, 5025, 5026, 5027, 5028, 5029, 5030, 5031, 5032,
                 5033, 5035, 5036, 5037, 5038, 5039, 5040, 5041, 5043, 5044, 5045, 5046, 5047, 5049, 5051];
    // [name, element] pairs, handed over by the host.
    let BLOCK_FORMATS = [];
    const LIST_COMMAND = {ol: 'insertOrderedList', ul: 'insertUnorderedList', dir: 'insertUnorderedList',
                          menu: 'insertUnorderedList'};
    const CONTROL_TAGS = /^(IMG|HR|TABLE|INPUT|SELECT|TEXTAREA|BUTTON|OBJECT|EMBED|IFRAME|APPLET|VIDEO|AUDIO)$/;
    // How many text nodes a mixed-state test looks at: enough for any toolbar,
    // bounded so a select-all over a large page stays quick.
    const MIXED_SAMPLE = 400;

    // started: the host has begun the editing (init), so changes are pushed.
    let dirty = false, host = null, sequence = 0, pushQueued = false, started = false;
    // The page as loaded, written out before the user's first change or when
    // the host asks for it, whichever comes first (the host asks before it
    // runs any command): written out when the editing starts, a large page
    // would show that much later.
    let loadedHtml = null;
    // The page written out for the host to read a piece at a time (htmlPiece).
    let writtenOut = '';
    function keepLoaded() {
        if (loadedHtml === null)
            loadedHtml = window.tq.html();
    }
    // The keys, the host's cuts and pastes, and the drops and middle-button
    // releases (a paste of the selection) the page has taken: they come by a
    // way of their own, not in turn with the host's questions, and the host
    // waits until the page has reported each. A cut or paste a key or the
    // middle button makes is that key's or release's: only those the host
    // announced count as its commands, or a command after them would be
    // taken as reported before the page had it.
    let keysTaken = 0, clipboardEvents = 0, clipboardAnnounced = 0, mouseTaken = 0;
    // An input method's texts the page has taken: they come by the keys' way
    // too. Text typed by a key, pasted or dropped also comes as text input,
    // right after its keypress, paste or drop: that is not counted.
    let textsTaken = 0, textOfOwnEvent = false;
    // Typed keys that put nothing into the page (the caret where no text
    // goes, a control taken whole): the host tells the user of each.
    let keysRefused = 0;
    let borders = false, details = false, browse = false;
    const locked = new WeakSet();
    let anyLocked = false;
    // The locked elements by their place among the page's elements: the host
    // keeps them for the page, and locks them again when the same page comes
    // back.
    function lockPlaces() {
        const places = [];
        if (!anyLocked)
            return places;
        const all = document.getElementsByTagName('*');
        for (let i = 0; i < all.length; ++i)
            if (locked.has(all[i]))
                places.push(i);
        return places;
    }
    const aids = new CSSStyleSheet();

    // ---- selection ---------------------------------------------------------------------------
    function range() {
        const s = document.getSelection();
        if (!s || !s.rangeCount || !document.body)
            return null;
        const r = s.getRangeAt(0);
        return document.body.contains(r.commonAncestorContainer) ? r : null;
    }
    function elementOf(node) { return node && (node.nodeType === 1 ? node : node.parentElement); }
    function controlElement() {
        const r = range();
        if (!r || r.collapsed || r.startContainer !== r.endContainer || r.endOffset - r.startOffset !== 1)
            return null;
        const el = r.startContainer.childNodes[r.startOffset];
        if (!el || el.nodeType !== 1)
            return null;
        return CONTROL_TAGS.test(el.tagName) || el.style.position === 'absolute' ? el : null;
    }
    function selectionType() {
        const r = range();
        if (!r)
            return 'None';
        if (controlElement())
            return 'Control';
        return r.collapsed ? 'None' : 'Text';
    }
    function parentElementOfSelection() {
        const control = controlElement();
        if (control)
            return control;
        const r = range();
        return r ? elementOf(r.commonAncestorContainer) : null;
    }
    function ensureSelection() {
        if (range() || !document.body)
            return;
        const s = document.getSelection();
        s.removeAllRanges();
        const r = document.createRange();
        r.selectNodeContents(document.body);
        r.collapse(false);
        s.addRange(r);
    }
    // Text in these takes no typed keys: they show the page's own values,
    // or are no text at all.
    // Told by the markup alone: asking the engine whether a text shows would
    // have it lay a large page out before the editing can start.
    const NO_TEXT = 'input,select,textarea,button,label,option,script,style,noscript,template,svg,math,' +
                    'iframe,object,embed,video,audio,canvas,[hidden],[contenteditable="false"]';
    function takesText(text) {
        const el = text.parentElement;
        return /\S/.test(text.data) && !!el && !el.closest(NO_TEXT);
    }
    // The caret the editing starts with stands at the first text the page
    // shows outside its controls: at the body's start it may stand beside a
    // control or in a form, where typed keys go nowhere.
    function placeCaretAtFirstText() {
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT,
                                                 {acceptNode: n => takesText(n) ? NodeFilter.FILTER_ACCEPT
                                                                                : NodeFilter.FILTER_SKIP});
        const text = walker.nextNode();
        if (!text)
            return placeCaretIn(document.body);
        const r = document.createRange();
        r.setStart(text, text.data.search(/\S/));
        const s = document.getSelection();
        s.removeAllRanges();
        s.addRange(r);
    }
    // The walk starts where the selection does and stops past its end, so a
    // caret or a small selection in a large page costs only the nodes it touches.
    function textNodesOfSelection() {
        const r = range();
        if (!r)
            return [];
        const nodes = [];
        const walker = document.createTreeWalker(r.commonAncestorContainer, NodeFilter.SHOW_TEXT);
        const from = r.startContainer;
        const first = from.nodeType === 1 ? from.childNodes[r.startOffset] : from;
        let n = null;
        if (first) {
            walker.currentNode = first;
            n = first.nodeType === 3 ? first : walker.nextNode();
        } else if (from !== r.commonAncestorContainer) {
            // The selection starts after an element's last child: its text comes before.
            walker.currentNode = from;
            n = walker.nextSibling();
        }
        for (; n && nodes.length < MIXED_SAMPLE && r.comparePoint(n, 0) <= 0; n = walker.nextNode()) {
            if (n.data.trim() && r.intersectsNode(n))
                nodes.push(n);
        }
        return nodes;
    }
    // Latched when every selected text has the quality, mixed when only some.
    function qualityStatus(test, command) {
        const r = range();
        if (!r || r.collapsed)
            return document.queryCommandState(command) ? LATCHED : ENABLED;
        let on = 0, off = 0;
        for (const n of textNodesOfSelection()) {
            if (test(getComputedStyle(n.parentElement)))
                ++on;
            else
                ++off;
        }
        return on && off ? MIXED : on ? LATCHED : ENABLED;
    }
    function fontFamilies() {
        const seen = new Set();
        for (const n of textNodesOfSelection())
            seen.add(getComputedStyle(n.parentElement).fontFamily);
        return seen;
    }


    // ---- undo ------------------------------------------------------------------------------------
    // Every change of the document, the page's own editing and this script's
    // table, positioning and insertion commands alike, is recorded as the
    // mutations it made; undoing plays them back in reverse, on the same
    // nodes, so what was locked stays locked when it comes back.
    const undoSteps = [], redoSteps = [];
    let recorder = null, typing = false;
    function record() {
        recorder = new MutationObserver(() => {});
        recorder.observe(document, {subtree: true, childList: true, attributes: true, characterData: true,
                                    attributeOldValue: true, characterDataOldValue: true});
    }
    // The mutations since the last step, as one step of its own (or joined
    // to the typing before it).
    function takeStep(join, taken) {
        const records = (taken || []).concat(recorder ? recorder.takeRecords() : []);
        if (!records.length)
            return false;
        if (join && undoSteps.length)
            undoSteps[undoSteps.length - 1].push(...records);
        else
            undoSteps.push(records);
        redoSteps.length = 0;
        dirty = true;
        return true;
    }
    // The node that the nodes a record removed stood before, as far as the
    // nodes beside them are still there (null: at the end).
    function placeOfRemoved(r) {
        if (r.nextSibling && r.nextSibling.parentNode === r.target)
            return r.nextSibling;
        if (r.previousSibling && r.previousSibling.parentNode === r.target)
            return r.previousSibling.nextSibling;
        return r.previousSibling ? null : r.target.firstChild;
    }
    function playBack(records) {
        for (let i = records.length - 1; i >= 0; --i) {
            const r = records[i];
            if (r.type === 'characterData') {
                r.target.data = r.oldValue;
            } else if (r.type === 'attributes') {
                if (r.oldValue === null)
                    r.target.removeAttributeNS(r.attributeNamespace, r.attributeName);
                else
                    r.target.setAttributeNS(r.attributeNamespace, r.attributeName, r.oldValue);
            } else {
                for (const n of Array.from(r.addedNodes))
                    if (n.parentNode === r.target)
                        r.target.removeChild(n);
                const before = placeOfRemoved(r);
                for (const n of Array.from(r.removedNodes))
                    r.target.insertBefore(n, before);
            }
        }
    }
    // Moves the last step of one list to the other, played back.
    function replay(from, to) {
        takeStep(false);
        const step = from.pop();
        if (!step)
            return false;
        playBack(step);
        const made = recorder.takeRecords();
        if (made.length)
            to.push(made);
        typing = false;
        dirty = true;
        ensureSelection();
        return true;
    }

    // ---- tables ------------------------------------------------------------------------------
    function cellOf(node) {
        const el = elementOf(node);
        const cell = el && el.closest('td,th');
        return cell && document.body.contains(cell) ? cell : null;
    }
    function currentCell() {
        const r = range();
        return r ? cellOf(r.startContainer) || (controlElement() && cellOf(controlElement())) : null;
    }
    function lastCell() {
        const r = range();
        return (r && cellOf(r.endContainer)) || currentCell();
    }
    function tableOf(cell) { return cell.closest('table'); }
    // The cells of one row from the selection's first cell to its last.
    function cellsInRow() {
        const first = currentCell(), last = lastCell();
        if (!first || !last || first.parentElement !== last.parentElement)
            return first ? [first] : [];
        const cells = Array.from(first.parentElement.cells);
        return cells.slice(first.cellIndex, last.cellIndex + 1);
    }
    function placeCaretIn(node, atEnd) {
        if (!node || !document.body.contains(node))
            node = document.body;
        const r = document.createRange();
        r.selectNodeContents(node);
        r.collapse(!atEnd);
        const s = document.getSelection();
        s.removeAllRanges();
        s.addRange(r);
    }
    // What is left of a table after rows or cells went: rows without cells
    // and empty row groups go, and a table without rows goes with the caret
    // where it stood.
    function tidyTable(table) {
        dropEmptyRows(table);
        for (const group of Array.from(table.tBodies).concat([table.tHead, table.tFoot]))
            if (group && !group.rows.length)
                group.remove();
        if (table.rows.length)
            return placeCaretIn(table.rows[0].cells[0]);
        const after = table.nextSibling, parent = table.parentNode;
        table.remove();
        const r = document.createRange();
        if (after)
            r.setStartBefore(after);
        else
            r.selectNodeContents(parent), r.collapse(false);
        document.getSelection().removeAllRanges();
        document.getSelection().addRange(r);
    }

    // ---- the table as the reader sees it ---------------------------------------------------------
    // The commands work on the grid the page shows, not on the cells' places
    // in their rows' markup: a cell spanning rows stands in the rows below it
    // too, so counting cells in the markup moves figures into other columns.
    //
    // The grid of a table: slots[row][column] is the cell covering that
    // place (undefined where a row is short), place the rectangle of each
    // cell. A span ends with its row group, as the engine lays it out.
    function tableGrid(table) {
        const rows = Array.from(table.rows);
        const slots = rows.map(() => []);
        const place = new Map();
        // The last row of each row's group.
        const groupEnds = [];
        for (let r = rows.length - 1; r >= 0; --r)
            groupEnds[r] = r + 1 < rows.length && rows[r + 1].parentElement === rows[r].parentElement
                               ? groupEnds[r + 1] : r;
        let width = 0;
        rows.forEach((row, r) => {
            const groupEnd = groupEnds[r];
            let c = 0;
            for (const cell of Array.from(row.cells)) {
                while (slots[r][c])
                    ++c;
                const w = cell.colSpan, span = cell.rowSpan;
                const h = span === 0 || r + span - 1 > groupEnd ? groupEnd - r + 1 : span;
                place.set(cell, {top: r, left: c, width: w, height: h, bottom: r + h - 1, right: c + w - 1});
                for (let y = r; y < r + h; ++y)
                    for (let x = c; x < c + w; ++x)
                        slots[y][x] = slots[y][x] || cell;
                c += w;
                width = Math.max(width, c);
            }
        });
        return {table: table, rows: rows, slots: slots, place: place, width: width};
    }
    // The rows and columns the selection's cells cover, from its first cell
    // to its last (within the first cell's table).
    function selectedArea() {
        const first = currentCell(), table = tableOf(first);
        const last = lastCell() && tableOf(lastCell()) === table ? lastCell() : first;
        const grid = tableGrid(table);
        const a = grid.place.get(first), b = grid.place.get(last);
        return {grid: grid, top: Math.min(a.top, b.top), bottom: Math.max(a.bottom, b.bottom),
                left: Math.min(a.left, b.left), right: Math.max(a.right, b.right)};
    }
    // A span of 1 is written as no span at all.
    function setSpan(cell, attribute, n) {
        if (n > 1)
            cell.setAttribute(attribute, String(n));
        else
            removeAttributeInPlace(cell, attribute);
    }
    // Undo puts a removed attribute back at the end of its tag. Taking the
    // attributes after it off too, from the last, and putting those back,
    // lets Undo restore them all in the order the tag was written.
    function removeAttributeInPlace(el, name) {
        const names = Array.from(el.attributes, a => a.name);
        const at = names.indexOf(name);
        if (at < 0)
            return;
        const after = Array.from(el.attributes).slice(at + 1).map(a => [a.name, a.value]);
        for (const n of names.slice(at).reverse())
            el.removeAttribute(n);
        for (const [n, value] of after)
            el.setAttribute(n, value);
    }
    // A row span written past the end of its row group (or as 0) reaches the
    // group's end whatever rows it holds: it is kept as written while the
    // cell still ends there (as it does when rows are added or taken inside
    // its group).
    function setRowSpan(cell, place, rows, stillAtGroupEnd) {
        if (!(stillAtGroupEnd && (cell.rowSpan === 0 || cell.rowSpan > place.height)))
            setSpan(cell, 'rowspan', rows);
    }
    // Header rows (in a thead, or of header cells only) get header cells.
    function isHeaderRow(row) {
        const cells = Array.from(row.cells);
        return row.parentElement.tagName === 'THEAD' || (cells.length > 0 && cells.every(c => c.tagName === 'TH'));
    }
    function newCell(tag, width) {
        const made = document.createElement(tag.toLowerCase());
        setSpan(made, 'colspan', width);
        return made;
    }
    // The cell of a row's own cells before which one standing at a column goes.
    function cellAfterColumn(grid, r, column) {
        return Array.from(grid.rows[r].cells).find(c => grid.place.get(c).left >= column) || null;
    }
    // Every cell of the grid once, in reading order.
    function cellsOf(grid) { return Array.from(grid.place.keys()); }

    // A new row above the cell's own: cells spanning into that row from
    // above take the new row into their span; every other column gets a
    // new cell as wide as the one below it.
    function insertRowAbove(grid, cell) {
        const r = grid.place.get(cell).top, row = grid.rows[r];
        const header = row.parentElement.tagName === 'THEAD';
        const made = document.createElement('tr');
        let caret = null;
        for (let c = 0; c < grid.width; ++c) {
            const covering = grid.slots[r][c], p = covering && grid.place.get(covering);
            if (!p || p.left !== c)
                continue;
            if (p.top < r) {
                setRowSpan(covering, p, p.height + 1, true);
                continue;
            }
            const added = made.appendChild(newCell(header ? 'th' : covering.tagName, p.width));
            if (covering === cell)
                caret = added;
        }
        row.parentElement.insertBefore(made, row);
        placeCaretIn(caret || made.cells[0] || cell);
    }
    // A new column left of the cell's first: a cell spanning across that
    // place grows by one column, every other row gets a new cell there.
    function insertColumnBefore(grid, cell) {
        const column = grid.place.get(cell).left;
        let caret = null;
        grid.rows.forEach((row, r) => {
            const covering = grid.slots[r][column], p = covering && grid.place.get(covering);
            if (!p)
                return;
            if (p.left < column) {
                if (p.top === r)
                    setSpan(covering, 'colspan', p.width + 1);
                return;
            }
            const made = newCell(isHeaderRow(row) ? 'th' : 'td', 1);
            row.insertBefore(made, cellAfterColumn(grid, r, column));
            if (r === grid.place.get(cell).top)
                caret = made;
        });
        placeCaretIn(caret || cell);
    }
    // Cells wholly inside the columns go; a cell spanning beyond them loses
    // the columns it had there.
    function deleteColumns(grid, left, right) {
        for (const cell of cellsOf(grid)) {
            const p = grid.place.get(cell);
            const overlap = Math.min(p.right, right) - Math.max(p.left, left) + 1;
            if (overlap >= p.width)
                cell.remove();
            else if (overlap > 0)
                setSpan(cell, 'colspan', p.width - overlap);
        }
    }
    // Cells spanning into the rows from above lose those rows; a cell
    // starting in them and spanning beyond goes on in the first row after
    // them, in its own column, with the rows it has left.
    function deleteRows(grid, top, bottom) {
        const handedOn = [];
        for (const cell of cellsOf(grid)) {
            const p = grid.place.get(cell);
            if (p.bottom < top || p.top > bottom)
                continue;
            if (p.top < top)
                setRowSpan(cell, p, p.height - (Math.min(p.bottom, bottom) - top + 1), true);
            else if (p.bottom > bottom)
                handedOn.push(cell);
        }
        handedOn.sort((a, b) => grid.place.get(a).left - grid.place.get(b).left);
        for (const cell of handedOn) {
            const p = grid.place.get(cell);
            const next = grid.rows[bottom + 1];
            setRowSpan(cell, p, p.bottom - bottom, true);
            next.insertBefore(cell, Array.from(next.cells).find(c => grid.place.has(c) &&
                                                                     grid.place.get(c).left > p.left) || null);
        }
        for (const row of grid.rows.slice(top, bottom + 1))
            row.remove();
    }
    // Rows left without cells of their own go, and the cells spanning them
    // lose them, so what the reader sees stays as it was.
    function dropEmptyRows(table) {
        const grid = tableGrid(table);
        const empty = grid.rows.map(row => row.cells.length === 0);
        if (!empty.includes(true))
            return;
        for (const cell of cellsOf(grid)) {
            const p = grid.place.get(cell);
            const lost = empty.slice(p.top, p.bottom + 1).filter(e => e).length;
            if (lost)
                setRowSpan(cell, p, p.height - lost, true);
        }
        grid.rows.forEach((row, r) => empty[r] && row.remove());
    }
    // The rectangle from the selection's first cell to its last, grown until
    // no cell crosses its edge; null when it leaves its row group or has no
    // cell at its top left.
    function mergeArea() {
        const area = selectedArea(), grid = area.grid;
        for (let grown = true; grown;) {
            grown = false;
            for (let r = area.top; r <= area.bottom; ++r)
                for (let c = area.left; c <= area.right; ++c) {
                    const p = grid.slots[r][c] && grid.place.get(grid.slots[r][c]);
                    if (!p || (p.top >= area.top && p.bottom <= area.bottom && p.left >= area.left &&
                               p.right <= area.right))
                        continue;
                    area.top = Math.min(area.top, p.top), area.bottom = Math.max(area.bottom, p.bottom);
                    area.left = Math.min(area.left, p.left), area.right = Math.max(area.right, p.right);
                    grown = true;
                }
        }
        const group = grid.rows[area.top].parentElement;
        const oneGroup = grid.rows.slice(area.top, area.bottom + 1).every(row => row.parentElement === group);
        return oneGroup && grid.slots[area.top][area.left] ? area : null;
    }
    function cellsIn(area) {
        const cells = new Set();
        for (let r = area.top; r <= area.bottom; ++r)
            for (let c = area.left; c <= area.right; ++c)
                if (area.grid.slots[r][c])
                    cells.add(area.grid.slots[r][c]);
        return Array.from(cells);
    }
    // The cells of the rectangle become its top-left one, spanning it all,
    // with their contents in reading order.
    function mergeCells(area) {
        const cells = cellsIn(area), first = cells[0], p = area.grid.place.get(first);
        for (const cell of cells.slice(1)) {
            if (cell.childNodes.length && first.childNodes.length)
                first.appendChild(document.createTextNode(' '));
            while (cell.firstChild)
                first.appendChild(cell.firstChild);
            cell.remove();
        }
        setSpan(first, 'colspan', area.right - area.left + 1);
        setRowSpan(first, p, area.bottom - area.top + 1, area.bottom === p.bottom);
        dropEmptyRows(area.grid.table);
        placeCaretIn(first, true);
    }
    // A cell spanning columns gives its last column to a new cell as tall
    // as itself; one spanning rows only gives its last row.
    function splitCell(grid, cell) {
        const p = grid.place.get(cell);
        const made = newCell(cell.tagName, 1);
        if (p.width > 1) {
            setSpan(cell, 'colspan', p.width - 1);
            if (cell.rowSpan === 0 || cell.rowSpan > p.height)
                made.setAttribute('rowspan', cell.getAttribute('rowspan'));
            else
                setSpan(made, 'rowspan', p.height);
            cell.parentElement.insertBefore(made, cell.nextSibling);
        } else {
            setRowSpan(cell, p, p.height - 1, false);
            grid.rows[p.bottom].insertBefore(made, cellAfterColumn(grid, p.bottom, p.left));
        }
    }

    const tableRun = {
        5021() { // insert row, above the current one
            insertRowAbove(tableGrid(tableOf(currentCell())), currentCell());
        },
        5020() { // insert column, before the current one
            insertColumnBefore(tableGrid(tableOf(currentCell())), currentCell());
        },
        5019() { // insert cell, before the current one
            const cell = currentCell();
            const made = newCell(isHeaderRow(cell.parentElement) ? 'th' : 'td', 1);
            cell.parentElement.insertBefore(made, cell);
            placeCaretIn(made);
        },
        5007() { // delete rows
            const area = selectedArea();
            deleteRows(area.grid, area.top, area.bottom);
            tidyTable(area.grid.table);
        },
        5006() { // delete columns
            const area = selectedArea();
            deleteColumns(area.grid, area.left, area.right);
            tidyTable(area.grid.table);
        },
        5005() { // delete cells
            const table = tableOf(currentCell());
            for (const cell of cellsInRow())
                cell.remove();
            tidyTable(table);
        },
        5029() { // merge cells
            const area = mergeArea();
            if (area && cellsIn(area).length > 1)
                mergeCells(area);
        },
        5047() { // split cell
            const cell = currentCell();
            splitCell(tableGrid(tableOf(cell)), cell);
        }
    };
    function tableStatus(id) {
        const cell = currentCell();
        if (!cell)
            return DISABLED;
        if (id === 5029) {
            const area = mergeArea();
            return area && cellsIn(area).length > 1 ? ENABLED : DISABLED;
        }
        if (id === 5047) {
            const p = tableGrid(tableOf(cell)).place.get(cell);
            return p.width > 1 || p.height > 1 ? ENABLED : DISABLED;
        }
        return ENABLED;
    }
    function attributesOf(html, context, tag) {
        const t = document.createElement('template');
        t.innerHTML = context.replace('@', '<' + tag + ' ' + (html || '') + '>');
        return t.content.querySelector(tag);
    }
    function copyAttributes(from, to) {
        if (from)
            for (const a of Array.from(from.attributes))
                to.setAttribute(a.name, a.value);
    }
    function insertTable(p) {
        const rows = Math.min(Math.max(parseInt(p.NumRows, 10) || 0, 0), 1000);
        const cols = Math.min(Math.max(parseInt(p.NumCols, 10) || 0, 0), 1000);
        if (!rows || !cols)
            return false;
        const parsedTable = attributesOf(p.TableAttrs, '@</table>', 'table');
        const parsedCell = attributesOf(p.CellAttrs, '<table><tr>@</td></tr></table>', 'td');
        const table = document.createElement('table');
        copyAttributes(parsedTable, table);
        if (p.Caption)
            table.createCaption().textContent = p.Caption;
        const body = table.createTBody();
        for (let r = 0; r < rows; ++r) {
            const row = body.insertRow();
            for (let c = 0; c < cols; ++c)
                copyAttributes(parsedCell, row.appendChild(document.createElement('td')));
        }
        ensureSelection();
        const before = new Set(document.querySelectorAll('table'));
        document.execCommand('insertHTML', false, table.outerHTML);
        // The first text typed after goes into the first cell.
        const made = Array.from(document.querySelectorAll('table')).find(t => !before.has(t));
        if (made && made.rows.length && made.rows[0].cells.length)
            placeCaretIn(made.rows[0].cells[0]);
        return true;
    }

    // ---- positioning ---------------------------------------------------------------------------
    function blockOfSelection() {
        const control = controlElement();
        if (control)
            return control;
        let el = parentElementOfSelection();
        while (el && el !== document.body && getComputedStyle(el).display.indexOf('inline') === 0)
            el = el.parentElement;
        return el && el !== document.body ? el : null;
    }
    function positioned() {
        let el = parentElementOfSelection();
        while (el && el !== document.body && el.style.position !== 'absolute')
            el = el.parentElement;
        return el && el !== document.body ? el : null;
    }
    function toggleAbsolute(el) {
        if (el.style.position === 'absolute') {
            for (const p of ['position', 'left', 'top', 'z-index'])
                el.style.removeProperty(p);
            if (!el.getAttribute('style'))
                el.removeAttribute('style');
            return;
        }
        // Where it stands now, measured from the box it will be placed in.
        const box = el.getBoundingClientRect();
        let holder = el.parentElement;
        while (holder && holder !== document.documentElement && getComputedStyle(holder).position === 'static')
            holder = holder.parentElement;
        const origin = holder && holder !== document.documentElement ? holder.getBoundingClientRect()
                                                                       : {left: -scrollX, top: -scrollY};
        el.style.position = 'absolute';
        el.style.left = Math.round(box.left - origin.left) + 'px';
        el.style.top = Math.round(box.top - origin.top) + 'px';
    }
    function zOf(el) {
        const z = parseInt(el.style.zIndex, 10);
        return isNaN(z) ? 0 : z;
    }
    function layerMates(el, below) {
        return Array.from(document.body.querySelectorAll('[style]'))
            .filter(e => e !== el && e.style.position === 'absolute' && (zOf(e) < 0) === below);
    }
    // Layers: above the text z >= 1, below it z <= -1.
    function toFront(el, below) {
        const mates = layerMates(el, below);
        if (below) {
            for (const m of mates)
                m.style.zIndex = zOf(m) - 1;
            el.style.zIndex = -1;
        } else {
            el.style.zIndex = Math.max(0, ...mates.map(zOf)) + 1;
        }
    }
    function toBack(el, below) {
        const mates = layerMates(el, below);
        if (below) {
            el.style.zIndex = Math.min(0, ...mates.map(zOf)) - 1;
        } else {
            for (const m of mates)
                m.style.zIndex = Math.max(zOf(m), 1) + 1;
            el.style.zIndex = 1;
        }
    }
    const layerRun = {
        5027(el) { locked.has(el) ? locked.delete(el) : (locked.add(el), anyLocked = true); },
        5036(el) { const z = zOf(el); if (z > 1 || z < 0) el.style.zIndex = z - 1; },
        5037(el) { const z = zOf(el); if (z >= 0 || z < -1) el.style.zIndex = z + 1; },
        5038(el) { toFront(el, true); },
        5039(el) { toBack(el, false); },
        5040(el) { toBack(el, zOf(el) < 0); },
        5041(el) { toFront(el, zOf(el) < 0); }
    };

    // ---- formats ---------------------------------------------------------------------------------
    function blockFormat() {
        let el = parentElementOfSelection();
        for (; el && el !== document.body; el = el.parentElement) {
            const tag = el.tagName.toLowerCase();
            const found = BLOCK_FORMATS.find(f => f[1] === (tag === 'li' ? el.parentElement.tagName.toLowerCase()
                                                                              : tag));
            if (found)
                return found[0];
        }
        return 'Normal';
    }
    const BLOCK_TAGS = /^(P|PRE|ADDRESS|H[1-6]|DT|DD)$/;
    const BLOCK_SELECTOR = 'p,pre,address,h1,h2,h3,h4,h5,h6,dt,dd';
    function blockAround(node) {
        for (let el = elementOf(node); el && el !== document.body; el = el.parentElement)
            if (BLOCK_TAGS.test(el.tagName))
                return el;
        return null;
    }
    // The blocks the selection stands in, or none when a part of it stands
    // outside any (text straight in the body or a cell).
    function blocksOfSelection() {
        const r = range();
        const first = r && blockAround(r.startContainer), last = r && blockAround(r.endContainer);
        if (!first || !last)
            return [];
        if (first === last)
            return [first];
        return Array.from(document.body.querySelectorAll(BLOCK_SELECTOR))
            .filter(b => r.intersectsNode(b) && !b.querySelector(BLOCK_SELECTOR));
    }
    // Runs a change that moves nodes and puts the selection back on the
    // same text; an element taken as a boundary stands for what replaced it.
    function keepingSelection(change) {
        const r = range();
        const saved = r && [r.startContainer, r.startOffset, r.endContainer, r.endOffset];
        const replaced = change() || new Map();
        if (!saved)
            return;
        const mapped = n => replaced.get(n) || n;
        const back = document.createRange();
        try {
            back.setStart(mapped(saved[0]), saved[1]);
            back.setEnd(mapped(saved[2]), saved[3]);
        } catch (e) {
            return;
        }
        document.getSelection().removeAllRanges();
        document.getSelection().addRange(back);
    }
    // The engine's block commands (indent, outdent, lists, block formats)
    // put the selection back a character or more off inside a table cell that
    // is not its row's first: the cell's bounds count in its reckoning. The
    // selection goes back to the same characters of the cell's text, which
    // those commands only wrap in other elements; at the end of a text that
    // the caret stood after, it stays after that text.
    function keepingPlaceInCell(change) {
        const r = range(), cell = r && cellOf(r.startContainer);
        if (!cell || cell !== cellOf(r.endContainer))
            return change();
        const text = cell.textContent;
        const start = placeInText(cell, r.startContainer, r.startOffset);
        const end = placeInText(cell, r.endContainer, r.endOffset);
        const result = change();
        const from = cell.isConnected && cell.textContent === text && textPoint(cell, start);
        if (from) {
            const back = document.createRange();
            back.setStart(...from);
            back.setEnd(...textPoint(cell, end));
            document.getSelection().removeAllRanges();
            document.getSelection().addRange(back);
        }
        return result;
    }
    // A point as the characters of text before it in the element, and
    // whether it stands at the end of a text node.
    function placeInText(el, node, offset) {
        const before = document.createRange();
        before.setStart(el, 0);
        before.setEnd(node, offset);
        return {chars: before.toString().length,
                afterText: node.nodeType === 3 && offset === node.data.length};
    }
    // The point of such a place; null in an element without text.
    function textPoint(el, place) {
        const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
        let chars = place.chars, last = null;
        for (let n = walker.nextNode(); n; n = walker.nextNode()) {
            if (chars < n.data.length || (chars === n.data.length && place.afterText))
                return [n, chars];
            chars -= n.data.length;
            last = n;
        }
        return last && [last, last.data.length];
    }
    // The element as another tag: its attributes and content stay.
    function retag(el, tag) {
        const made = document.createElement(tag);
        copyAttributes(el, made);
        while (el.firstChild)
            made.appendChild(el.firstChild);
        el.replaceWith(made);
        return made;
    }
    function setBlockFormat(name) {
        const found = BLOCK_FORMATS.find(f => f[0].toLowerCase() === String(name).toLowerCase());
        if (!found)
            return false;
        if (found[1] in LIST_COMMAND)
            return makeList(found[1]);
        const blocks = blocksOfSelection();
        if (!blocks.length)
            return keepingPlaceInCell(() => document.execCommand('formatBlock', false, '<' + found[1] + '>'));
        keepingSelection(() => new Map(blocks.map(b => [b, retag(b, found[1])])));
        return true;
    }
    // A paragraph becomes a list item with the paragraph's attributes, any
    // other block goes into its item whole; paragraphs side by side make
    // one list. An item already in a list is the page's own business.
    function makeList(tag) {
        const command = LIST_COMMAND[tag];
        const el = parentElementOfSelection();
        const blocks = el && el.closest('li') ? [] : blocksOfSelection();
        if (!blocks.length)
            return keepingPlaceInCell(() => document.execCommand(command));
        const listTag = command === 'insertOrderedList' ? 'ol' : 'ul';
        keepingSelection(() => {
            const replaced = new Map();
            let list = null;
            for (const b of blocks) {
                const between = [];
                for (let n = list && list.nextSibling; n && n !== b && n.nodeType === 3 && !n.data.trim();
                     n = n.nextSibling)
                    between.push(n);
                const next = list && list.nextSibling && between.length ? between[between.length - 1].nextSibling
                                                                          : list && list.nextSibling;
                if (next === b)
                    list.append(...between);
                else
                    list = b.parentNode.insertBefore(document.createElement(listTag), b);
                let item;
                if (b.tagName === 'P') {
                    item = retag(b, 'li');
                    replaced.set(b, item);
                } else {
                    item = document.createElement('li');
                    b.replaceWith(item);
                    item.appendChild(b);
                }
                list.appendChild(item);
            }
            return replaced;
        });
        return true;
    }
    function fontName() { return String(document.queryCommandValue('fontName') || '').replace(/["']/g, ''); }
    function escapeText(s) {
        return String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
    }
    // The link the whole selection stands in; null when it reaches out of
    // every link.
    function linkOfSelection() {
        const el = parentElementOfSelection();
        return el && el.closest('a[href]');
    }
    // Sets the attributes a dialog gives that differ from the element's own:
    // what the user left alone stays as the page writes it.
    function retouch(el, attributes) {
        for (const [name, value] of Object.entries(attributes))
            if (value !== undefined && value !== null && el.getAttribute(name) !== String(value))
                el.setAttribute(name, String(value));
        return true;
    }
    // A link the selection stands in gets the new address, keeping its text
    // and its other attributes; elsewhere the selection becomes a link.
    function link(url) {
        const current = linkOfSelection();
        if (current)
            return retouch(current, {href: url});
        const r = range();
        if (r && r.collapsed)
            return document.execCommand('insertHTML', false,
                                        '<a href="' + escapeText(url) + '">' + escapeText(url) + '</a>');
        return document.execCommand('createLink', false, url);
    }
    function selectedPicture() {
        const el = controlElement();
        return el && el.tagName === 'IMG' ? el : null;
    }
    // The image dialog's answer ("src", "alt"; a bare address is a source):
    // a picture taken as a whole gets what the answer holds and keeps the
    // rest of its attributes; elsewhere a new picture goes in.
    function image(p) {
        const changes = typeof p === 'object' && p ? p : {src: p};
        const picture = selectedPicture();
        if (picture)
            return retouch(picture, {src: changes.src, alt: changes.alt});
        if (!changes.src)
            return false;
        const alt = changes.alt ? ' alt="' + escapeText(changes.alt) + '"' : '';
        return document.execCommand('insertHTML', false, '<img src="' + escapeText(changes.src) + '"' + alt + '>');
    }
    // The font dialog's answer: name, size 1-7, colour, bold, italic, underline.
    function font(p) {
        if (!p || typeof p !== 'object')
            return false;
        if (p.name)
            document.execCommand('fontName', false, p.name);
        if (p.size)
            document.execCommand('fontSize', false, String(p.size));
        if (p.color)
            document.execCommand('foreColor', false, p.color);
        for (const [key, command] of [['bold', 'bold'], ['italic', 'italic'], ['underline', 'underline']])
            if (key in p && !!p[key] !== document.queryCommandState(command))
                document.execCommand(command);
        return true;
    }

    // ---- statuses and commands ------------------------------------------------------------------
    function status(id) {
        const r = range();
        if (browse)
            return ALL.includes(id) ? DISABLED : NOT_SUPPORTED;
        if (id === 5000)
            return r ? qualityStatus(s => parseInt(s.fontWeight, 10) >= 600, 'bold') : DISABLED;
        if (id === 5023)
            return r ? qualityStatus(s => s.fontStyle !== 'normal', 'italic') : DISABLED;
        if (id === 5035)
            return ENABLED;
        if (id === 5032 && selectedFormControl())
            return DISABLED;
        if (id === 5049)
            return undoSteps.length ? ENABLED : DISABLED;
        if (id === 5033)
            return redoSteps.length ? ENABLED : DISABLED;
        if (NATIVE[id]) {
            if (!document.queryCommandEnabled(NATIVE[id]))
                return DISABLED;
            return LATCHING.has(id) && document.queryCommandState(NATIVE[id]) ? LATCHED : ENABLED;
        }
        if (TABLE_COMMANDS.has(id) || id === 5029 || id === 5047)
            return tableStatus(id);
        if (LAYER_COMMANDS.has(id)) {
            const el = positioned();
            return !el ? DISABLED : id === 5027 && locked.has(el) ? LATCHED : ENABLED;
        }
        switch (id) {
        case 5002: case 5003:
            return r && !r.collapsed ? ENABLED : DISABLED;
        case 5028: {
            const el = blockOfSelection();
            return !el ? DISABLED : el.style.position === 'absolute' ? LATCHED : ENABLED;
        }
        case 5013:
            return !r ? DISABLED : fontFamilies().size > 1 ? MIXED : ENABLED;
        case 5008: case 5012:
            return ENABLED;
        case 5009: case 5011: case 5014: case 5016: case 5017: case 5022: case 5032: case 5043:
            return r ? ENABLED : DISABLED;
        }
        return NOT_SUPPORTED;
    }
    function run(id, param) {
        if (TABLE_COMMANDS.has(id) || id === 5029 || id === 5047)
            return tableRun[id](), true;
        if (LAYER_COMMANDS.has(id))
            return layerRun[id](positioned()), true;
        switch (id) {
        case 5011: return blockFormat();
        case 5012: return BLOCK_FORMATS.map(f => f[0]);
        case 5013: return fontName();
        case 5014: return String(document.queryCommandValue('fontSize') || '');
        case 5009: return font(param);
        case 5016: return param ? link(String(param)) : false;
        case 5017: return param ? image(param) : false;
        case 5022: return insertTable(param || {});
        case 5028: return toggleAbsolute(blockOfSelection()), true;
        case 5043: return setBlockFormat(param);
        case 5030: return makeList('ol');
        case 5051: return makeList('ul');
        case 5049: return replay(undoSteps, redoSteps);
        case 5033: return replay(redoSteps, undoSteps);
        }
        if (BLOCK_COMMANDS.has(id))
            return keepingPlaceInCell(() => document.execCommand(NATIVE[id]));
        if (NATIVE[id])
            return document.execCommand(NATIVE[id], false, param === null || param === undefined ? null
                                                                                                : String(param));
        return null;
    }

    // One command as one step of its own; undo and redo keep their lists.
    function perform(id, param) {
        ensureSelection();
        if (id !== 5049 && id !== 5033)
            takeStep(false);
        const result = run(id, param);
        if (id !== 5049 && id !== 5033 && takeStep(false))
            typing = false;
        push();
        return {ran: true, result: result === undefined ? null : result, state: state()};
    }

    // ---- what the page's own editing leaves ------------------------------------------------------
    // A split (Enter, a paste of several lines) copies the element's
    // attributes to its new part, and a paste from a browser brings the
    // clipboard's fragment marks along: an id stays with the element that
    // had it first, and the marks are no content.
    const FRAGMENT_MARK = /^(Start|End)Fragment$/;
    function tidyInserted(records) {
        for (const r of records)
            for (const added of r.addedNodes) {
                if (!added.isConnected)
                    continue;
                const walker = document.createTreeWalker(added, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_COMMENT);
                const marks = [];
                for (let n = added; n; n = walker.nextNode()) {
                    if (n.nodeType === 8 && FRAGMENT_MARK.test(n.data.trim()))
                        marks.push(n);
                    else if (n.nodeType === 1 && n.id && document.querySelectorAll('#' + CSS.escape(n.id)).length > 1)
                        n.removeAttribute('id');
                }
                for (const mark of marks)
                    mark.remove();
            }
    }
    // A deletion that takes whole blocks away merges what follows into the
    // first of them: the element left holds the following block's text, and
    // takes that block's attributes with it instead of keeping the deleted one's.
    let wholeBlocks = [];
    function textEnds(el) {
        const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
        let first = null, last = null;
        for (let n = walker.nextNode(); n; n = walker.nextNode())
            if (n.data.trim()) {
                first = first || n;
                last = n;
            }
        return first && [first, last];
    }
    function wholeBlocksOfSelection() {
        const r = range();
        if (!r || r.collapsed)
            return [];
        const found = [];
        for (const b of blocksOfSelection()) {
            const ends = textEnds(b);
            const whole = ends && r.comparePoint(ends[0], ends[0].data.search(/\S/)) === 0 &&
                          r.comparePoint(ends[1], ends[1].data.trimEnd().length) === 0;
            found.push({block: b, whole: !!whole, attributes: Array.from(b.attributes, a => [a.name, a.value])});
        }
        return found.some(f => f.whole && f.attributes.length) ? found : [];
    }
    function restoreMergedBlocks() {
        const blocks = wholeBlocks;
        wholeBlocks = [];
        for (const f of blocks) {
            if (!f.whole || !f.block.isConnected || !f.block.textContent.trim())
                continue;
            const merged = blocks.find(g => !g.whole && !g.block.isConnected);
            for (const a of Array.from(f.block.attributes))
                f.block.removeAttribute(a.name);
            if (merged)
                for (const [name, value] of merged.attributes)
                    f.block.setAttribute(name, value);
        }
    }

    // ---- clicks and keys on elements -------------------------------------------------------------
    function takenWhole(el) {
        return el.nodeType === 1 && CONTROL_TAGS.test(el.tagName) && el.tagName !== 'TABLE';
    }
    function selectWhole(el) {
        const r = document.createRange();
        r.selectNode(el);
        document.getSelection().removeAllRanges();
        document.getSelection().addRange(r);
    }
    function moveToPoint(x, y) {
        const el = document.elementFromPoint(x, y);
        if (!el || !document.body || !document.body.contains(el))
            return;
        const control = controlElement();
        if (control && control.contains(el))
            return;
        if (takenWhole(el))
            return selectWhole(el);
        const at = document.caretRangeFromPoint(x, y);
        const r = range();
        if (!at || (r && !r.collapsed && r.isPointInRange(at.startContainer, at.startOffset)))
            return;
        document.getSelection().removeAllRanges();
        document.getSelection().addRange(at);
    }
    // A right-click takes the selection to the place clicked unless the
    // selection holds it, and the host hears of it at once: it asks for the
    // click's menu after, and the menu offers the commands of that place (a
    // table's in a cell) even when no left-click put the caret there first.
    function followRightClicks() {
        document.addEventListener('mousedown', e => {
            if (e.button !== 2 || browse)
                return;
            moveToPoint(e.clientX, e.clientY);
            if (host)
                host.stateChanged(state());
        }, true);
    }
    const FORM_CONTROL_TAGS = /^(INPUT|SELECT|TEXTAREA|BUTTON)$/;
    const FORM_CONTROLS = 'input,select,textarea,button';
    // What would go in place of a control taken as a whole: typed keys, a
    // paste (the keyboard's, the menu's or the middle button's).
    const TYPING =
        /^insert(Text|ReplacementText|CompositionText|Paragraph|LineBreak|FromComposition|FromPaste)$/;
    function selectedFormControl() {
        const control = controlElement();
        return control && FORM_CONTROL_TAGS.test(control.tagName) ? control : null;
    }
    // Whether the delete about to run takes a form control with it.
    function deletesFormControl(e) {
        return e.inputType.startsWith('delete') && e.getTargetRanges().some(target => {
            const r = document.createRange();
            r.setStart(target.startContainer, target.startOffset);
            r.setEnd(target.endContainer, target.endOffset);
            const around = r.commonAncestorContainer;
            const root = around.nodeType === 1 ? around : around.parentElement;
            return !!root && (root.matches(FORM_CONTROLS) ||
                              Array.from(root.querySelectorAll(FORM_CONTROLS)).some(c => r.intersectsNode(c)));
        });
    }
    // A form control taken as a whole by a click is no text to type or paste
    // over: neither replaces it (Delete still removes it). A click shows the
    // control as the page writes it: a check box or radio button, or the
    // label of one, is not switched by it, so what is shown is what is saved.
    // A drop on a control is refused: it would go into the control's own
    // value, which the page does not write, and leave the control live for
    // typing that is saved nowhere.
    // A key that types (its keypress) puts text into the page through an
    // edit announced right after it; none announced, or one refused on the
    // way (a control taken whole), and the key went nowhere. Seen once the
    // key is released or the next one typed: the page tells the host.
    function noteRefusedKeys() {
        let typed = null;
        const settle = () => {
            if (typed === 'pending' || (typed && typed.defaultPrevented)) {
                ++keysRefused;
                push();
            }
            typed = null;
        };
        document.addEventListener('keypress', () => {
            settle();
            if (!browse)
                typed = 'pending';
        }, true);
        document.addEventListener('beforeinput', e => {
            if (typed === 'pending')
                typed = e;
        }, true);
        document.addEventListener('keyup', settle, true);
    }
    function keepFormControls() {
        // A deleted control leaves its font, size, grey background and
        // centring to the engine as the style of the next letters typed in
        // its place: the selection set anew after the delete drops it.
        let controlDeleted = false;
        document.addEventListener('beforeinput', e => {
            if (selectedFormControl() && TYPING.test(e.inputType)) {
                e.preventDefault();
                e.stopImmediatePropagation();
                return;
            }
            controlDeleted = deletesFormControl(e);
        }, true);
        // Heard after the page's own input handler, never before it: a
        // handler that runs first lets the engine hand the edit's changes to
        // the undo recorder's observer, and the step loses them.
        document.addEventListener('input', () => {
            if (!controlDeleted)
                return;
            controlDeleted = false;
            const s = getSelection();
            if (!s.rangeCount)
                return;
            const r = s.getRangeAt(0);
            s.removeAllRanges();
            s.addRange(r);
        });
        document.addEventListener('click', e => {
            if (!browse && e.target.nodeType === 1 && e.target.closest('input,label'))
                e.preventDefault();
        }, true);
        for (const type of ['dragenter', 'dragover', 'drop'])
            document.addEventListener(type, e => {
                if (browse || e.target.nodeType !== 1 || !e.target.closest(FORM_CONTROLS))
                    return;
                e.preventDefault();
                e.stopImmediatePropagation();
                if (e.dataTransfer)
                    e.dataTransfer.dropEffect = 'none';
            }, true);
    }

    // Typing at a caret puts text in and takes nothing out, yet the engine
    // drops a blank text node beside the element typed into (the line end
    // between a form's last button and the form's end): such blanks, the
    // source's own layout, go back where they stood, in the same undo step.
    // Blanks beside the typed text itself, in the element it went into, are
    // the write-back's to line up.
    let typingAtCaret = false;
    function noteTyping(e) {
        const r = range();
        typingAtCaret = /^insert(Text|CompositionText)$/.test(e.inputType) && !!r && r.collapsed;
    }
    function keepBlanks(records) {
        if (!typingAtCaret)
            return;
        typingAtCaret = false;
        const r0 = range();
        const typedIn = r0 && elementOf(r0.startContainer);
        for (const r of records) {
            if (r.type !== 'childList' || !r.target.isConnected || r.target === typedIn)
                continue;
            const before = placeOfRemoved(r);
            for (const n of r.removedNodes)
                if (n.nodeType === 3 && !n.data.trim() && !n.isConnected)
                    r.target.insertBefore(n, before);
        }
        records.push(...recorder.takeRecords());
    }

    // ---- changes -----------------------------------------------------------------------------------
    // Every change of the document, whatever made it (keys, the mouse, a drop,
    // an input method, this script's commands), marks the page changed the
    // moment it is made and is pushed to the host at once: the host trusts a
    // page that reported no change without asking it, once the page has
    // answered for all the input sent to it.
    const watcher = new MutationObserver(() => {
        if (dirty)
            return;
        dirty = true;
        push();
    });
    function changed() {
        if (watcher.takeRecords().length)
            dirty = true;
        return dirty;
    }
    // What the page shows counts as unchanged from here on.
    function unchanged() {
        watcher.takeRecords();
        dirty = false;
    }

    // ---- state pushed to the host ----------------------------------------------------------------
    function state() {
        const statuses = {};
        for (const id of ALL)
            statuses[id] = status(id);
        // What the format boxes show, so the host need not ask while it
        // follows the selection.
        const values = {};
        for (const id of [5011, 5013, 5014])
            if (statuses[id] >= ENABLED)
                values[id] = run(id);
        const parent = parentElementOfSelection();
        return {...report(), statuses: statuses, values: values, type: selectionType(),
                tag: parent ? parent.tagName : '', locks: lockPlaces()};
    }
    // Whether the page changed, and the input it has taken.
    function report() {
        return {sequence: ++sequence, dirty: changed(), keys: keysTaken, clipboard: clipboardEvents,
                texts: textsTaken, mouse: mouseTaken, refused: keysRefused};
    }
    function push() {
        if (pushQueued)
            return;
        pushQueued = true;
        // A microtask, not a timer: timers do not run in a page whose own
        // scripts are switched off.
        queueMicrotask(() => {
            pushQueued = false;
            if (host && started)
                host.stateChanged(state());
        });
    }
    function applyAids() {
        let css = 'td:empty::after, th:empty::after { content: "\\00a0"; }\n';
        if (borders)
            css += 'table, td, th { outline: 1px dotted #a0a0a0; outline-offset: -1px; }\n' +
                   '[style*="absolute" i] { outline: 1px dashed #a0a0a0; }\n';
        if (details)
            css += 'p::after { content: "\\00b6"; color: #a0a0a0; }\n' +
                   'a[name]:not([href])::before { content: "\\2693"; color: #a0a0a0; }\n' +
                   'body script, body noscript, body style { display: inline-block; width: 12px; height: 12px;' +
                   ' overflow: hidden; font-size: 0; border: 1px solid #a0a0a0; background: #ffffe0; }\n';
        aids.replaceSync(css);
    }
    function applyMode() { document.designMode = browse ? 'off' : 'on'; }

    // The script comes in with the document, so the bridge is made while the
    // page loads and is there when the editing starts; the state at that start
    // is in init's own answer. A bridge made only after it pushes what it missed.
    // The host starts the editing once the document is parsed, whether the
    // bridge comes before that or after. The mode and display aids the host
    // offered are taken on at once, before the engine lays the page out at the
    // end of its load; taken on at the start, they would have it style the
    // whole page again.
    let prepared = '';
    const modeOf = options => JSON.stringify([!!options.borders, !!options.details, !!options.browse]);
    function prepare(options) {
        borders = !!options.borders;
        details = !!options.details;
        browse = !!options.browse;
        applyAids();
        document.adoptedStyleSheets = [aids];
        applyMode();
        prepared = modeOf(options);
    }
    const parsed = () => {
        if (document.readyState === 'loading')
            return;
        if (!started && !prepared && window.tqOptions)
            prepare(window.tqOptions);
        if (host)
            host.parsed();
    };
    document.addEventListener('DOMContentLoaded', parsed);
    if (typeof QWebChannel === 'function' && window.qt && qt.webChannelTransport)
        new QWebChannel(qt.webChannelTransport, channel => {
            host = channel.objects.host;
            parsed();
            if (started)
                push();
        });

    window.tq = {
        init(options) {
            BLOCK_FORMATS = options.blockFormats || [];
            if (prepared !== modeOf(options))
                prepare(options);
            started = true;
            // Every change the user makes is announced before it is made.
            document.addEventListener('beforeinput', keepLoaded, true);
            record();
            document.addEventListener('selectionchange', push);
            document.addEventListener('keydown', () => {
                ++keysTaken;
                textOfOwnEvent = false;
                push();
            }, true);
            for (const type of ['cut', 'paste'])
                document.addEventListener(type, () => {
                    if (!clipboardAnnounced)
                        return;
                    --clipboardAnnounced;
                    ++clipboardEvents;
                    push();
                }, true);
            const mouseTakes = e => {
                if (e.type === 'drop' || e.button === 1) {
                    ++mouseTaken;
                    push();
                }
            };
            for (const type of ['drop', 'mouseup'])
                document.addEventListener(type, mouseTakes, true);
            for (const type of ['keypress', 'paste', 'drop'])
                document.addEventListener(type, () => { textOfOwnEvent = true; }, true);
            document.addEventListener('textInput', e => {
                const own = textOfOwnEvent;
                textOfOwnEvent = false;
                if (own || !e.data)
                    return;
                ++textsTaken;
                push();
            }, true);
            noteRefusedKeys();
            // The page's own editing: typing joins the word it continues.
            document.addEventListener('beforeinput', e => {
                if (e.inputType === 'historyUndo' || e.inputType === 'historyRedo') {
                    e.preventDefault();
                    replay(e.inputType === 'historyUndo' ? undoSteps : redoSteps,
                           e.inputType === 'historyUndo' ? redoSteps : undoSteps);
                    push();
                    return;
                }
                takeStep(false);
                wholeBlocks = e.inputType.startsWith('delete') ? wholeBlocksOfSelection() : [];
                noteTyping(e);
            });
            document.addEventListener('input', e => {
                textOfOwnEvent = false;
                const records = recorder.takeRecords();
                keepBlanks(records);
                if (e.inputType !== 'insertText') {
                    tidyInserted(records);
                    restoreMergedBlocks();
                }
                const typed = e.inputType === 'insertText' && !/\s/.test(e.data || '');
                takeStep(typed && typing, records);
                typing = typed;
                push();
            });
            // A replaced element is taken as a whole when clicked, as the
            // commands on images and tables expect.
            document.addEventListener('mousedown', e => {
                if (!browse && takenWhole(e.target)) {
                    e.preventDefault();
                    selectWhole(e.target);
                }
            }, true);
            // Its input handler must come after the one above.
            keepFormControls();
            followRightClicks();
            if (document.body && !range())
                placeCaretAtFirstText();
            watcher.observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
            unchanged();
            return {state: state()};
        },
        // The page as it was when the editing started.
        loaded() {
            keepLoaded();
            return loadedHtml;
        },
        // Whether the page changed, in a report of its own: cheap to make.
        dirty: report,
        // A cut or paste of the host's is on its way.
        announceClipboard() {
            ++clipboardAnnounced;
            return true;
        },
        // What the page shows was written back: it is unchanged from now on.
        written() { unchanged(); return state(); },
        status: status,
        // Runs a command when it is enabled; the result and the state after it.
        exec(id, param) {
            const before = status(id);
            if (before < ENABLED)
                return {ran: false, result: null, state: state()};
            return perform(id, param);
        },
        // Runs a command whatever its status: the callers that insert a
        // table or list the block formats ask for no status first.
        force(id, param) { return perform(id, param); },
        // The text of the selection as HTML.
        selectionHTML() {
            const r = range();
            if (!r)
                return '';
            const holder = document.createElement('div');
            holder.appendChild(r.cloneContents());
            return holder.innerHTML;
        },
        // Puts HTML in place of the selection as it stands: the page's own
        // insertion would turn the blanks beside it into no-break spaces and
        // drop elements without text.
        insertText(html) {
            ensureSelection();
            const r = range();
            const made = r.createContextualFragment(html);
            const last = made.lastChild;
            takeStep(false);
            r.deleteContents();
            r.insertNode(made);
            if (last) {
                r.setStartAfter(last);
                r.collapse(true);
                document.getSelection().removeAllRanges();
                document.getSelection().addRange(r);
            }
            takeStep(false);
            typing = false;
            push();
            return true;
        },
        // The selection's font, for the font dialog to open on.
        currentFont() {
            return {name: fontName().split(',')[0].trim(), bold: document.queryCommandState('bold'),
                    italic: document.queryCommandState('italic'),
                    underline: document.queryCommandState('underline')};
        },
        // The link under the selection, for the hyperlink dialog.
        currentLink() {
            const a = linkOfSelection();
            return a ? a.getAttribute('href') : '';
        },
        // The picture taken as a whole, for the image dialog to open on;
        // empty when none is.
        currentImage() {
            const picture = selectedPicture();
            return picture ? {src: picture.getAttribute('src') || '', alt: picture.getAttribute('alt') || ''} : {};
        },
        setLocks(places) {
            const all = document.getElementsByTagName('*');
            for (const i of places)
                if (all[i])
                    locked.add(all[i]), anyLocked = true;
            push();
        },
        setAids(b, d) { borders = !!b; details = !!d; applyAids(); },
        setBrowse(on) { browse = !!on; applyMode(); push(); },
        html() {
            const parts = [];
            for (const n of document.childNodes) {
                if (n.nodeType === 10) {
                    let s = '<!DOCTYPE ' + n.name;
                    if (n.publicId)
                        s += ' PUBLIC "' + n.publicId + '"';
                    else if (n.systemId)
                        s += ' SYSTEM';
                    if (n.systemId)
                        s += ' "' + n.systemId + '"';
                    parts.push(s + '>');
                } else if (n.nodeType === 8) {
                    parts.push('<!--' + n.data + '-->');
                } else if (n.nodeType === 1) {
                    parts.push(n.outerHTML);
                }
            }
            return parts.join('\n');
        },
        // The page as html() writes it, up to `length` characters from `at`:
        // the piece at 0 writes the page out, and the later pieces come from
        // that same writing, however the page changes in between. A piece
        // never ends between the two halves of a character, which would
        // cross to the host as two replacement characters.
        htmlPiece(at, length) {
            if (at === 0)
                writtenOut = window.tq.html();
            let end = Math.min(at + length, writtenOut.length);
            const last = writtenOut.charCodeAt(end - 1);
            if (end < writtenOut.length && last >= 0xD800 && last <= 0xDBFF)
                --end;
            const piece = {text: writtenOut.slice(at, end), whole: writtenOut.length};
            if (end >= writtenOut.length)
                writtenOut = '';
            return piece;
        }
    };
})();
