"""Our readable table of HTML as browsers read it today, laid over the HTML
4.01 DTDs: the elements it added, the attributes it added to every element
and to single elements, the listed values that changed, and the 4.01
elements it no longer holds (they stay known, marked with their 4.01 level).
Descriptions are ours."""

APPEARANCE, ATTRIBUTES, MISC, EVENTS = 'Appearance', 'Attributes', 'Miscellaneous', 'Events'

# The 4.01 elements that today's HTML no longer defines.
OBSOLETE = {'ACRONYM', 'APPLET', 'BASEFONT', 'BIG', 'CENTER', 'DIR', 'FONT', 'FRAME', 'FRAMESET', 'ISINDEX',
            'NOFRAMES', 'PARAM', 'STRIKE', 'TT'}

# The standard a current element belongs to, as the tag database names it.
CURRENT = 'HTML'

# The mouse and key events that every element of the 4.01 DTD takes.
POINTER_EVENTS = ['onclick', 'ondblclick', 'onmousedown', 'onmouseup', 'onmouseover', 'onmousemove',
                  'onmouseout', 'onkeypress', 'onkeydown', 'onkeyup']
MEDIA_EVENTS = ['onplay', 'onpause', 'onended', 'ontimeupdate', 'onvolumechange', 'oncanplay', 'onerror']
FORM_EVENTS = ['oninput', 'oninvalid']

# Attributes that every current element takes, as (name, declared value) in
# the DTD's notation: "(a|b)" lists the values, "(name)" is a boolean one.
GLOBAL = [
    ('id', 'ID'), ('class', 'CDATA'), ('style', '%StyleSheet;'), ('title', '%Text;'),
    ('lang', '%LanguageCode;'), ('dir', '(ltr|rtl|auto)'), ('accesskey', '%Character;'), ('tabindex', 'NUMBER'),
    ('hidden', '(hidden)'), ('autofocus', '(autofocus)'), ('contenteditable', '(true|false|plaintext-only)'),
    ('draggable', '(true|false)'), ('spellcheck', '(true|false)'), ('translate', '(yes|no)'),
    ('inert', '(inert)'), ('popover', '(auto|manual)'), ('autocapitalize', '(off|on|sentences|words|characters)'),
    ('enterkeyhint', '(enter|done|go|next|previous|search|send)'),
    ('inputmode', '(none|text|decimal|numeric|tel|search|email|url)'), ('slot', 'CDATA'),
    ('itemscope', '(itemscope)'), ('itemtype', 'CDATA'), ('itemprop', 'CDATA'),
]

# Declared values that today's HTML changed, by attribute name on every
# element, or by (element, attribute name) on one.
CHANGED_EVERYWHERE = {'dir': '(ltr|rtl|auto)'}
CHANGED = {
    ('INPUT', 'type'): '(text|search|email|url|tel|password|number|range|date|time|datetime-local|month|week|'
                       'color|checkbox|radio|file|hidden|submit|reset|image|button)',
    ('FORM', 'method'): '(get|post|dialog)',
}

FORM_OVERRIDES = [('formaction', '%URI;'),
                  ('formenctype', '(application/x-www-form-urlencoded|multipart/form-data|text/plain)'),
                  ('formmethod', '(get|post|dialog)'), ('formnovalidate', '(formnovalidate)'),
                  ('formtarget', '%FrameTarget;')]
POPOVER_TARGET = [('popovertarget', 'CDATA'), ('popovertargetaction', '(toggle|show|hide)')]
FETCH = [('crossorigin', '(anonymous|use-credentials)'), ('referrerpolicy', '(no-referrer|no-referrer-when-downgrade|'
         'origin|origin-when-cross-origin|same-origin|strict-origin|strict-origin-when-cross-origin|unsafe-url)'),
         ('fetchpriority', '(high|low|auto)')]
MEDIA = [('src', '%URI;'), ('crossorigin', '(anonymous|use-credentials)'), ('preload', '(none|metadata|auto)'),
         ('autoplay', '(autoplay)'), ('loop', '(loop)'), ('muted', '(muted)'), ('controls', '(controls)')]
SIZE = [('width', '%Length;'), ('height', '%Length;')]

# Attributes (and events) that today's HTML added to 4.01 elements.
ADDED = {
    'A': [('download', 'CDATA'), ('ping', 'CDATA'), FETCH[1]],
    'AREA': [('download', 'CDATA'), ('ping', 'CDATA'), FETCH[1], ('rel', '%LinkTypes;')],
    'IMG': [('srcset', 'CDATA'), ('sizes', 'CDATA'), ('loading', '(lazy|eager)'), ('decoding', '(sync|async|auto)')]
    + FETCH,
    'IFRAME': [('allow', 'CDATA'), ('allowfullscreen', '(allowfullscreen)'), ('loading', '(lazy|eager)'),
               FETCH[1], ('sandbox', 'CDATA'), ('srcdoc', 'CDATA')],
    'INPUT': [('autocomplete', 'CDATA'), ('dirname', 'CDATA'), ('form', 'CDATA'), ('list', 'CDATA'),
              ('min', 'CDATA'), ('max', 'CDATA'), ('step', 'CDATA'), ('minlength', 'NUMBER'),
              ('multiple', '(multiple)'), ('pattern', 'CDATA'), ('placeholder', 'CDATA'), ('required', '(required)')]
    + SIZE + FORM_OVERRIDES + POPOVER_TARGET + [(e, '%Script;') for e in FORM_EVENTS],
    'BUTTON': [('form', 'CDATA')] + FORM_OVERRIDES + POPOVER_TARGET,
    'SELECT': [('autocomplete', 'CDATA'), ('form', 'CDATA'), ('required', '(required)')]
    + [(e, '%Script;') for e in FORM_EVENTS],
    'TEXTAREA': [('autocomplete', 'CDATA'), ('dirname', 'CDATA'), ('form', 'CDATA'), ('maxlength', 'NUMBER'),
                 ('minlength', 'NUMBER'), ('placeholder', 'CDATA'), ('required', '(required)'),
                 ('wrap', '(soft|hard)')] + [(e, '%Script;') for e in FORM_EVENTS],
    'FORM': [('autocomplete', '(on|off)'), ('novalidate', '(novalidate)')],
    'FIELDSET': [('disabled', '(disabled)'), ('form', 'CDATA'), ('name', 'CDATA')],
    'OBJECT': [('form', 'CDATA')],
    'OL': [('reversed', '(reversed)')],
    'LINK': [('as', '(fetch|font|image|script|style|track|audio|video|document)'), ('disabled', '(disabled)'),
             ('integrity', 'CDATA'), ('sizes', 'CDATA'), ('imagesrcset', 'CDATA'), ('imagesizes', 'CDATA'),
             ('blocking', '(render)')] + FETCH,
    'META': [('charset', '%Charset;')],
    'SCRIPT': [('async', '(async)'), ('nomodule', '(nomodule)'), ('integrity', 'CDATA'), ('blocking', '(render)')]
    + FETCH,
    'STYLE': [('blocking', '(render)')],
}

# The elements that today's HTML added: name: (long name, category, group,
# first Internet browser version, end tag, description, attributes, events).
# The end tag is "required", "optional" or "none" (an empty element).
NEW_ELEMENTS = {
    'ARTICLE': ('Article', 'Block', 'Sections', '9.0', 'required',
                'A complete piece of the page that makes sense on its own, such as a post or a news story.',
                [], []),
    'ASIDE': ('Aside', 'Block', 'Sections', '9.0', 'required',
              'Content that is only loosely related to what surrounds it, such as a sidebar or a note.', [], []),
    'NAV': ('Navigation Links', 'Block', 'Sections', '9.0', 'required',
            'A block of the main links that lead through the site or the page.', [], []),
    'SECTION': ('Section', 'Block', 'Sections', '9.0', 'required',
                'A thematic part of the page or of an article, usually with a heading of its own.', [], []),
    'HEADER': ('Page or Section Header', 'Block', 'Sections', '9.0', 'required',
               'The introduction of the page or of a section: its heading, logo or navigation.', [], []),
    'FOOTER': ('Page or Section Footer', 'Block', 'Sections', '9.0', 'required',
               'The closing part of the page or of a section: author, copyright or related links.', [], []),
    'MAIN': ('Main Content', 'Block', 'Sections', '', 'required',
             'The main content of the page, without the headers, footers and navigation repeated on every page.',
             [], []),
    'SEARCH': ('Search Area', 'Block', 'Sections', '', 'required',
               'A part of the page that holds a search form or search filters.', [], []),
    'HGROUP': ('Heading Group', 'Block', 'Sections', '9.0', 'required',
               'A heading together with its subtitle or tagline paragraphs.', [], []),
    'FIGURE': ('Figure', 'Block', 'Figures', '9.0', 'required',
               'A picture, diagram, listing or quotation referred to from the text, with an optional caption.',
               [], []),
    'FIGCAPTION': ('Figure Caption', 'Block', 'Figures', '9.0', 'required', 'The caption of a figure.', [], []),
    'DETAILS': ('Disclosure Box', 'Block', 'Interactive', '', 'required',
                'A box that the reader opens and closes to show or hide more content.',
                [('open', '(open)'), ('name', 'CDATA')], ['ontoggle']),
    'SUMMARY': ('Disclosure Summary', 'Block', 'Interactive', '', 'required',
                'The caption of a disclosure box, which opens or closes it when clicked.', [], []),
    'DIALOG': ('Dialog Box', 'Block', 'Interactive', '', 'required',
               'A dialog box or other window that the page shows over its content.',
               [('open', '(open)')], ['onclose', 'oncancel']),
    'WBR': ('Word Break Opportunity', 'Block', 'Separators', '', 'none',
            'A place inside a long word where the browser may break the line.', [], []),
    'MARK': ('Marked Text', 'Logical Font', 'Emphasis', '9.0', 'required',
             'Text highlighted for reference, such as the words a search found.', [], []),
    'TIME': ('Date or Time', 'Logical Font', 'Values', '9.0', 'required',
             'A date or time, with its machine-readable form in the datetime attribute.',
             [('datetime', '%Datetime;')], []),
    'DATA': ('Machine-readable Value', 'Logical Font', 'Values', '', 'required',
             'Content together with a machine-readable form of it in the value attribute.',
             [('value', 'CDATA')], []),
    'BDI': ('Bidirectional Isolate', 'Logical Font', 'Writing Direction', '', 'required',
            'Text whose writing direction is set apart from the text around it, such as a user name.', [], []),
    'RUBY': ('Ruby Annotation', 'Logical Font', 'Ruby', '5.0', 'required',
             'Text with small annotations above or beside it, such as readings of East Asian characters.',
             [], []),
    'RT': ('Ruby Text', 'Logical Font', 'Ruby', '5.0', 'optional', 'The annotation of a ruby base text.', [], []),
    'RP': ('Ruby Parenthesis', 'Logical Font', 'Ruby', '5.0', 'optional',
           'A parenthesis shown around ruby text by browsers that cannot show ruby.', [], []),
    'AUDIO': ('Sound', 'Miscellaneous', 'Media', '9.0', 'required',
              'A sound or music file that the page plays, with the browser\'s controls if asked for.', MEDIA,
              MEDIA_EVENTS),
    'VIDEO': ('Video', 'Miscellaneous', 'Media', '9.0', 'required',
              'A film that the page plays, with the browser\'s controls if asked for.',
              MEDIA + [('poster', '%URI;'), ('playsinline', '(playsinline)')] + SIZE, MEDIA_EVENTS),
    'SOURCE': ('Media Source', 'Miscellaneous', 'Media', '9.0', 'none',
               'One file among the choices of a sound, video or picture; the browser takes the first it can use.',
               [('src', '%URI;'), ('type', '%ContentType;'), ('srcset', 'CDATA'), ('sizes', 'CDATA'),
                ('media', '%MediaDesc;')] + SIZE, []),
    'TRACK': ('Text Track', 'Miscellaneous', 'Media', '10.0', 'none',
              'Timed text of a sound or video, such as subtitles or chapter names.',
              [('kind', '(subtitles|captions|descriptions|chapters|metadata)'), ('src', '%URI;'),
               ('srclang', '%LanguageCode;'), ('label', 'CDATA'), ('default', '(default)')], []),
    'PICTURE': ('Picture Choices', 'Miscellaneous', 'Images', '', 'required',
                'A picture with source files for different screens; the image element inside it is the fallback.',
                [], []),
    'CANVAS': ('Drawing Canvas', 'Miscellaneous', 'Media', '9.0', 'required',
               'A drawing surface that scripts paint on.', SIZE, []),
    'EMBED': ('Embedded Content', 'Miscellaneous', 'Objects', '', 'none',
              'Content shown by a plug-in or by the browser itself, such as a document or a picture.',
              [('src', '%URI;'), ('type', '%ContentType;')] + SIZE, []),
    'SVG': ('Vector Graphic', 'Miscellaneous', 'Images', '9.0', 'required',
            'A scalable vector drawing written in the page.',
            SIZE + [('viewbox', 'CDATA'), ('xmlns', 'CDATA')], []),
    'MATH': ('Mathematical Formula', 'Miscellaneous', 'Objects', '', 'required',
             'A mathematical formula written in the page.',
             [('display', '(block|inline)'), ('xmlns', 'CDATA')], []),
    'DATALIST': ('Suggestion List', 'Miscellaneous', 'Forms', '10.0', 'required',
                 'Options that a text field suggests while the reader types.', [], []),
    'OUTPUT': ('Calculation Result', 'Miscellaneous', 'Forms', '', 'required',
               'The result of a calculation or of the reader\'s input in a form.',
               [('for', 'IDREFS'), ('form', 'CDATA'), ('name', 'CDATA')], []),
    'METER': ('Gauge', 'Miscellaneous', 'Forms', '', 'required',
              'A measurement within a known range, such as disk use.',
              [('value', 'CDATA'), ('min', 'CDATA'), ('max', 'CDATA'), ('low', 'CDATA'), ('high', 'CDATA'),
               ('optimum', 'CDATA')], []),
    'PROGRESS': ('Progress Bar', 'Miscellaneous', 'Forms', '10.0', 'required',
                 'How far a task has come, such as a download.', [('value', 'CDATA'), ('max', 'CDATA')], []),
    'TEMPLATE': ('Content Template', 'Page Definition', 'Scripts and Styles', '', 'required',
                 'Markup that is not shown but kept for scripts to copy into the page.',
                 [('shadowrootmode', '(open|closed)')], []),
    'SLOT': ('Template Slot', 'Page Definition', 'Scripts and Styles', '', 'required',
             'A place in a component\'s template that the content written in the component fills.',
             [('name', 'CDATA')], []),
}

# Descriptions of 4.01 elements that today's HTML gave a new meaning.
NEW_MEANINGS = {
    'MENU': 'A list of commands, such as the buttons of a toolbar.',
    'INPUT': 'A form field: text, e-mail address, number, date, colour, range, password, check box, radio button, '
             'file, hidden value or button.',
    'B': 'Text set apart without extra importance, such as key words, shown in a bold face.',
    'I': 'Text in another voice or mood, such as a technical term or a thought, shown in italics.',
}

# (attribute name, element): id, where an attribute means something else on
# one of the new elements than the definition its name would share.
ID_OVERRIDES = {
    ('FOR', 'OUTPUT'): 'FOR_OUTPUT', ('LABEL', 'TRACK'): 'LABEL_TRACK', ('VALUE', 'DATA'): 'VALUE_DATA',
    ('VALUE', 'METER'): 'VALUE_METER', ('VALUE', 'PROGRESS'): 'VALUE_METER', ('MEDIA', 'SOURCE'): 'MEDIA_SOURCE',
    ('DATETIME', 'TIME'): 'DATETIME_TIME', ('AUTOCOMPLETE', 'FORM'): 'AUTOCOMPLETE_FORM',
}

# Attribute definitions of the names and ids above: (category, description).
ATTRIBUTES = {
    'ALLOW': (ATTRIBUTES, 'The browser features the framed page may use, such as fullscreen or camera.'),
    'ALLOWFULLSCREEN': (ATTRIBUTES, 'The framed page may show itself on the whole screen.'),
    'AS': (ATTRIBUTES, 'The kind of resource that the link loads in advance.'),
    'ASYNC': (ATTRIBUTES, 'The script is loaded alongside the page and runs as soon as it is there.'),
    'AUTOCAPITALIZE': (MISC, 'Which letters an on-screen keyboard writes as capitals.'),
    'AUTOCOMPLETE': (ATTRIBUTES, 'What the browser may fill in, such as name, email or new-password; off for nothing.'),
    'AUTOCOMPLETE_FORM': (ATTRIBUTES, 'Whether the browser may fill in the fields of the form from earlier entries.'),
    'AUTOFOCUS': (MISC, 'The element has the focus when the page opens.'),
    'AUTOPLAY': (ATTRIBUTES, 'Playing starts as soon as the page has loaded.'),
    'BLOCKING': (ATTRIBUTES, 'The page is not shown until this resource has loaded.'),
    'CONTENTEDITABLE': (MISC, 'The reader can edit the content of the element in the browser.'),
    'CONTROLS': (ATTRIBUTES, 'The browser shows its play, pause and volume controls.'),
    'CROSSORIGIN': (ATTRIBUTES, 'How a resource from another site is requested: without or with credentials.'),
    'DATETIME_TIME': (ATTRIBUTES, 'The date or time in machine-readable form, such as 2024-05-17 or 14:30.'),
    'DECODING': (ATTRIBUTES, 'Whether the picture is decoded before or alongside the rest of the page.'),
    'DEFAULT': (ATTRIBUTES, 'This track is shown unless the reader chooses another.'),
    'DIRNAME': (ATTRIBUTES, 'The name under which the writing direction of the field is sent with the form.'),
    'DISPLAY': (APPEARANCE, 'Whether the formula stands as a block of its own or in the line of text.'),
    'DOWNLOAD': (ATTRIBUTES, 'The linked file is saved instead of opened, under the given name if there is one.'),
    'DRAGGABLE': (MISC, 'Whether the reader can drag the element.'),
    'ENTERKEYHINT': (MISC, 'The label of the Enter key of an on-screen keyboard.'),
    'FETCHPRIORITY': (ATTRIBUTES, 'How urgently the browser loads the resource compared with others.'),
    'FOR_OUTPUT': (ATTRIBUTES, 'The ids of the fields whose values went into the result, separated by blanks.'),
    'FORM': (ATTRIBUTES, 'The id of the form that the control belongs to when it stands outside it.'),
    'FORMACTION': (ATTRIBUTES, 'The address that receives the form when it is sent with this button.'),
    'FORMENCTYPE': (ATTRIBUTES, 'How the form data is encoded when it is sent with this button.'),
    'FORMMETHOD': (ATTRIBUTES, 'How the form is sent with this button.'),
    'FORMNOVALIDATE': (ATTRIBUTES, 'The form is sent with this button without checking its fields.'),
    'FORMTARGET': (ATTRIBUTES, 'The window in which the answer opens when the form is sent with this button.'),
    'HIDDEN': (APPEARANCE, 'The element is not shown.'),
    'HIGH': (ATTRIBUTES, 'The value from which the measurement counts as high.'),
    'IMAGESIZES': (ATTRIBUTES, 'The display widths for which the pictures loaded in advance are chosen.'),
    'IMAGESRCSET': (ATTRIBUTES, 'Picture files of different sizes to load in advance, separated by commas.'),
    'INERT': (MISC, 'The element and its content cannot be clicked, focused or found by searching.'),
    'INPUTMODE': (MISC, 'The kind of on-screen keyboard offered for the element.'),
    'INTEGRITY': (ATTRIBUTES, 'A hash of the file; the browser refuses a file that does not match it.'),
    'ITEMPROP': (MISC, 'The name of the property that the element adds to its item.'),
    'ITEMSCOPE': (MISC, 'The element starts an item of structured data.'),
    'ITEMTYPE': (MISC, 'The address of the vocabulary of the item, such as a schema type.'),
    'KIND': (ATTRIBUTES, 'What the track holds: subtitles, captions, descriptions, chapters or data.'),
    'LABEL_TRACK': (ATTRIBUTES, 'The name of the track shown in the browser\'s choice of tracks.'),
    'LIST': (ATTRIBUTES, 'The id of the suggestion list offered while the reader types.'),
    'LOADING': (ATTRIBUTES, 'Whether the content loads at once or only when it comes near the visible part.'),
    'LOOP': (ATTRIBUTES, 'Playing starts again from the beginning at the end.'),
    'LOW': (ATTRIBUTES, 'The value up to which the measurement counts as low.'),
    'MAX': (ATTRIBUTES, 'The highest value allowed or shown.'),
    'MEDIA_SOURCE': (ATTRIBUTES, 'The media query for which this source is meant, such as (min-width: 800px).'),
    'MIN': (ATTRIBUTES, 'The lowest value allowed or shown.'),
    'MINLENGTH': (ATTRIBUTES, 'The fewest characters the field must hold.'),
    'MULTIPLE': (ATTRIBUTES, 'Several options or values can be chosen at once.'),
    'MUTED': (ATTRIBUTES, 'The sound is off when playing starts.'),
    'NOMODULE': (ATTRIBUTES, 'The script runs only in browsers that do not understand script modules.'),
    'NOVALIDATE': (ATTRIBUTES, 'The form is sent without checking its fields.'),
    'OPEN': (ATTRIBUTES, 'The element is open and its content shows.'),
    'OPTIMUM': (ATTRIBUTES, 'The best value of the measurement.'),
    'PATTERN': (ATTRIBUTES, 'A regular expression that the value of the field must match.'),
    'PING': (ATTRIBUTES, 'Addresses told when the link is followed, separated by blanks.'),
    'PLACEHOLDER': (ATTRIBUTES, 'A short hint shown in the empty field.'),
    'PLAYSINLINE': (ATTRIBUTES, 'The video plays in the page and not on the whole screen of a phone.'),
    'POPOVER': (MISC, 'The element is a pop-up shown over the page, closed by a click elsewhere (auto) or not.'),
    'POPOVERTARGET': (ATTRIBUTES, 'The id of the pop-up that the button shows or hides.'),
    'POPOVERTARGETACTION': (ATTRIBUTES, 'Whether the button shows, hides or toggles its pop-up.'),
    'POSTER': (ATTRIBUTES, 'A picture shown until the video plays.'),
    'PRELOAD': (ATTRIBUTES, 'How much of the file the browser loads before it is played.'),
    'REFERRERPOLICY': (ATTRIBUTES, 'How much of the page address is sent when the resource is requested.'),
    'REQUIRED': (ATTRIBUTES, 'The form cannot be sent while this field is empty.'),
    'REVERSED': (ATTRIBUTES, 'The list counts down instead of up.'),
    'SANDBOX': (ATTRIBUTES, 'Limits what the framed page may do; listed words lift single limits.'),
    'SHADOWROOTMODE': (ATTRIBUTES, 'The template becomes the hidden content of its parent, open or closed to scripts.'),
    'SIZES': (ATTRIBUTES, 'The display widths for which the picture files are chosen, or the sizes of an icon.'),
    'SLOT': (MISC, 'The name of the template slot that the element fills.'),
    'SPELLCHECK': (MISC, 'Whether the browser checks the spelling of the text the reader writes.'),
    'SRCDOC': (ATTRIBUTES, 'The markup of the page shown in the frame, in place of an address.'),
    'SRCLANG': (ATTRIBUTES, 'The language of the text track, such as en or de.'),
    'SRCSET': (ATTRIBUTES, 'Picture files of different sizes with their widths or densities, separated by commas.'),
    'STEP': (ATTRIBUTES, 'The step between allowed values; any for no step.'),
    'TRANSLATE': (MISC, 'Whether the text is translated when the page is.'),
    'VALUE_DATA': (ATTRIBUTES, 'The machine-readable form of the content.'),
    'VALUE_METER': (ATTRIBUTES, 'The current value.'),
    'VIEWBOX': (APPEARANCE, 'The part of the drawing shown: left, top, width and height in drawing units.'),
    'WRAP': (ATTRIBUTES, 'Whether the line breaks the browser makes are sent with the text (hard) or not.'),
    'XMLNS': (MISC, 'The name space of the markup, written out as an address.'),
}

EVENTS_TABLE = {
    'ONCANCEL': 'Runs when the reader closes the dialog box with the Esc key.',
    'ONCANPLAY': 'Runs when enough of the file has loaded to start playing.',
    'ONCLOSE': 'Runs when the dialog box closes.',
    'ONENDED': 'Runs when playing reaches the end.',
    'ONERROR': 'Runs when the resource cannot be loaded.',
    'ONINPUT': 'Runs at every change of the value, while the reader types.',
    'ONINVALID': 'Runs when the value of the field does not pass its check.',
    'ONPAUSE': 'Runs when playing pauses.',
    'ONPLAY': 'Runs when playing starts.',
    'ONTIMEUPDATE': 'Runs when the playing position changes.',
    'ONTOGGLE': 'Runs when the disclosure box opens or closes.',
    'ONVOLUMECHANGE': 'Runs when the volume changes or the sound is muted.',
}

# Proposed values for attributes whose declared value names no list.
DEFAULTS_BY_ID = {
    'AUTOCOMPLETE': 'on|off|name|given-name|family-name|email|username|new-password|current-password|'
                    'one-time-code|tel|street-address|postal-code|country|organization|bday',
    'SANDBOX': 'allow-forms|allow-scripts|allow-same-origin|allow-popups|allow-modals|allow-downloads',
    'FORMTARGET': '_blank|_self|_parent|_top',
    'ALLOW': 'fullscreen|autoplay|camera|microphone|geolocation|clipboard-write',
    'XMLNS': 'http://www.w3.org/1999/xhtml|http://www.w3.org/2000/svg|http://www.w3.org/1998/Math/MathML',
}

RELATIVE_FILE = {'POSTER'}
